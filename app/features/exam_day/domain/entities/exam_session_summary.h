#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace vesk {

enum class ExamSessionStatus { Draft, Scheduled, Open, Closed, Cancelled };
enum class ExamGradingTier { Ai, Manual };

// The text of the value, then "DRAFT".."CANCELLED"; anything else (lower case too) is closed.
[[nodiscard]] ExamSessionStatus parseExamSessionStatus(const QJsonValue &value);
[[nodiscard]] QString examSessionStatusWireName(ExamSessionStatus status);
// Only the text "AI" is the AI tier.
[[nodiscard]] ExamGradingTier parseExamGradingTier(const QJsonValue &value);
[[nodiscard]] QString examGradingTierWireName(ExamGradingTier tier);

// One exam session of the learner's list, as the backend sends it and the exam-day cache keeps it.
struct ExamSessionSummary {
    Q_GADGET
    Q_PROPERTY(QString sessionId MEMBER sessionId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString level MEMBER level CONSTANT)
    Q_PROPERTY(QString status READ statusName CONSTANT)
    Q_PROPERTY(QVariant opensAt READ qmlOpensAt CONSTANT)
    Q_PROPERTY(QVariant closesAt READ qmlClosesAt CONSTANT)
    Q_PROPERTY(QVariant submittedAt READ qmlSubmittedAt CONSTANT)
    Q_PROPERTY(QVariant attemptId READ qmlAttemptId CONSTANT)
    Q_PROPERTY(bool hasAttempt READ hasAttempt CONSTANT)
    Q_PROPERTY(QString gradingTier READ gradingTierName CONSTANT)

public:
    QString sessionId;
    QString name;
    QString level;
    ExamSessionStatus status = ExamSessionStatus::Closed;
    std::optional<QDateTime> opensAt;
    std::optional<QDateTime> closesAt;
    std::optional<QDateTime> submittedAt;
    std::optional<QString> attemptId; // never empty when present
    ExamGradingTier gradingTier = ExamGradingTier::Manual;

    [[nodiscard]] bool hasAttempt() const { return attemptId && !attemptId->isEmpty(); }

    // Total: never fails. "sessionId" falls back to "id"; "attemptId" counts only as a non-empty text.
    [[nodiscard]] static ExamSessionSummary fromJson(const QJsonObject &json);
    // The cache form: dates in UTC with milliseconds; absent dates and attempt left out.
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ExamSessionSummary &) const = default;

private:
    [[nodiscard]] QString statusName() const { return examSessionStatusWireName(status); }
    [[nodiscard]] QString gradingTierName() const { return examGradingTierWireName(gradingTier); }
    [[nodiscard]] QVariant qmlOpensAt() const;
    [[nodiscard]] QVariant qmlClosesAt() const;
    [[nodiscard]] QVariant qmlSubmittedAt() const;
    [[nodiscard]] QVariant qmlAttemptId() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ExamSessionSummary)
