#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vesk {

struct WritingStimulusContact {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QStringList lines MEMBER lines CONSTANT)

public:
    QString name;
    QStringList lines;

    [[nodiscard]] QJsonObject toJson() const;
    // "WritingStimulusContact(field: value, ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const WritingStimulusContact &) const = default;
};

// The message the learner answers, shown as a letter.
struct WritingStimulus {
    Q_GADGET
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QStringList features MEMBER features CONSTANT)
    Q_PROPERTY(QString callToAction MEMBER callToAction CONSTANT)
    Q_PROPERTY(QVariant contact READ qmlContact CONSTANT)

public:
    QString heading;
    QString body;
    QStringList features;
    QString callToAction;
    std::optional<WritingStimulusContact> contact;

    [[nodiscard]] QJsonObject toJson() const;
    // "WritingStimulus(field: value, ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const WritingStimulus &) const = default;

private:
    [[nodiscard]] QVariant qmlContact() const;
};

// One writing task (a Schreiben Teil of a model test). Read by WritingExercisePayloadMapper.
struct WritingExercisePayload {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int part MEMBER part CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString taskType MEMBER taskType CONSTANT)
    Q_PROPERTY(QString intro MEMBER intro CONSTANT)
    Q_PROPERTY(QVariant stimulus READ qmlStimulus CONSTANT)
    Q_PROPERTY(QString taskInstructions MEMBER taskInstructions CONSTANT)
    Q_PROPERTY(QStringList bulletPoints MEMBER bulletPoints CONSTANT)
    Q_PROPERTY(QString closingReminder MEMBER closingReminder CONSTANT)
    Q_PROPERTY(int prepDurationSeconds MEMBER prepDurationSeconds CONSTANT)
    Q_PROPERTY(int writingDurationMinutes MEMBER writingDurationMinutes CONSTANT)
    Q_PROPERTY(QStringList registerChecklist MEMBER registerChecklist CONSTANT)

public:
    static constexpr int kDefaultPrepDurationSeconds = 120;
    static constexpr int kDefaultWritingDurationMinutes = 30;
    [[nodiscard]] static QStringList defaultRegisterChecklist();

    QString id;
    int part = 0;
    QString title;
    QString subtitle;
    QString taskType;
    QString intro;
    std::optional<WritingStimulus> stimulus;
    QString taskInstructions;
    QStringList bulletPoints; // the Leitpunkte, in the backend's order
    QString closingReminder;
    int prepDurationSeconds = kDefaultPrepDurationSeconds;
    int writingDurationMinutes = kDefaultWritingDurationMinutes;
    QStringList registerChecklist = defaultRegisterChecklist();

    // Camel-case keys only, every key present ("stimulus" and "contact" as null when absent).
    [[nodiscard]] QJsonObject toJson() const;
    // "WritingExercisePayload(field: value, ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const WritingExercisePayload &) const = default;

private:
    [[nodiscard]] QVariant qmlStimulus() const;
};

[[nodiscard]] size_t qHash(const WritingStimulusContact &value, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(const WritingStimulus &value, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(const WritingExercisePayload &value, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::WritingStimulusContact)
Q_DECLARE_METATYPE(vesk::WritingStimulus)
Q_DECLARE_METATYPE(vesk::WritingExercisePayload)
