#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <variant>

namespace vesk {

enum class ExamOutcome { Passed, Failed, Incomplete };

// The text of the value, then "PASSED" / "FAILED"; anything else is incomplete.
[[nodiscard]] ExamOutcome parseExamOutcome(const QJsonValue &value);
[[nodiscard]] QString examOutcomeWireName(ExamOutcome outcome);

// The written or the oral half of a result. Numbers stay as sent (0 when not a number).
struct ExamHalfResult {
    Q_GADGET
    Q_PROPERTY(double points MEMBER points CONSTANT)
    Q_PROPERTY(double maxPoints MEMBER maxPoints CONSTANT)
    Q_PROPERTY(double percent MEMBER percent CONSTANT)
    Q_PROPERTY(bool passed MEMBER passed CONSTANT)

public:
    double points = 0;
    double maxPoints = 0;
    double percent = 0;
    bool passed = false;

    [[nodiscard]] static ExamHalfResult fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ExamHalfResult &) const = default;
};

// The score of one skill's Teil.
struct ExamSectionResult {
    Q_GADGET
    Q_PROPERTY(QString skill MEMBER skill CONSTANT)
    Q_PROPERTY(int teil MEMBER teil CONSTANT)
    Q_PROPERTY(QVariant points READ qmlPoints CONSTANT)
    Q_PROPERTY(double maxPoints MEMBER maxPoints CONSTANT)
    Q_PROPERTY(QVariant percent READ qmlPercent CONSTANT)

public:
    QString skill; // "LESEN", "SPRACHBAUSTEINE", "HOEREN", "SCHREIBEN", "SPRECHEN"
    int teil = 0;
    std::optional<double> points;
    double maxPoints = 0;
    std::optional<double> percent;

    [[nodiscard]] static ExamSectionResult fromJson(const QJsonObject &json);
    // "points" and "percent" only when present.
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ExamSectionResult &) const = default;

private:
    [[nodiscard]] QVariant qmlPoints() const;
    [[nodiscard]] QVariant qmlPercent() const;
};

// The released result of an exam-day attempt.
struct ExamResult {
    Q_GADGET
    Q_PROPERTY(QString attemptId MEMBER attemptId CONSTANT)
    Q_PROPERTY(QVariant releasedAt READ qmlReleasedAt CONSTANT)
    Q_PROPERTY(QVariantList sections READ qmlSections CONSTANT)
    Q_PROPERTY(vesk::ExamHalfResult written MEMBER written CONSTANT)
    Q_PROPERTY(vesk::ExamHalfResult oral MEMBER oral CONSTANT)
    Q_PROPERTY(QString outcome READ outcomeName CONSTANT)
    Q_PROPERTY(QStringList awaiting MEMBER awaiting CONSTANT)

public:
    QString attemptId;
    std::optional<QDateTime> releasedAt;
    QList<ExamSectionResult> sections;
    ExamHalfResult written;
    ExamHalfResult oral;
    ExamOutcome outcome = ExamOutcome::Incomplete;
    QStringList awaiting;

    // Total: never fails; sections that are not objects are skipped, a missing half reads as zero.
    [[nodiscard]] static ExamResult fromJson(const QJsonObject &json);
    // The cache form; "releasedAt" only when present.
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ExamResult &) const = default;

private:
    [[nodiscard]] QString outcomeName() const { return examOutcomeWireName(outcome); }
    [[nodiscard]] QVariant qmlReleasedAt() const;
    [[nodiscard]] QVariantList qmlSections() const;
};

// What is known of an attempt's result: released with the result, or still awaiting release.
struct ExamResultAwaitingRelease {
    bool operator==(const ExamResultAwaitingRelease &) const = default;
};

struct ExamResultReleased {
    ExamResult result;
    bool operator==(const ExamResultReleased &) const = default;
};

struct ExamResultQuery {
    std::variant<ExamResultAwaitingRelease, ExamResultReleased> value;

    [[nodiscard]] static ExamResultQuery awaitingRelease() { return {ExamResultAwaitingRelease{}}; }
    [[nodiscard]] static ExamResultQuery released(ExamResult result) { return {ExamResultReleased{std::move(result)}}; }

    [[nodiscard]] bool isReleased() const { return std::holds_alternative<ExamResultReleased>(value); }
    // Only valid when isReleased().
    [[nodiscard]] const ExamResult &result() const { return std::get<ExamResultReleased>(value).result; }

    // The cache form: {"status": "awaitingRelease"} or {"status": "released", "result": {...}}.
    [[nodiscard]] QJsonObject toJson() const;
    // Nothing for a value that is not an object, an unknown status, or "released" without a
    // result object.
    [[nodiscard]] static std::optional<ExamResultQuery> fromJson(const QJsonValue &json);

    bool operator==(const ExamResultQuery &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ExamHalfResult)
Q_DECLARE_METATYPE(vesk::ExamSectionResult)
Q_DECLARE_METATYPE(vesk::ExamResult)
