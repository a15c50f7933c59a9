#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The readers below take the "/api/progress/me" answer (or its stored copy). A key that is
// missing or null takes its default; numbers are truncated toward zero; a present value of the
// wrong kind (text for a number, a number for a text) throws json::JsonError.

// The recommended session of the day.
struct HomeSessionOfDay {
    Q_GADGET
    QML_VALUE_TYPE(homeSessionOfDay)
    Q_PROPERTY(QString moduleId MEMBER moduleId CONSTANT)
    Q_PROPERTY(int teilNumber MEMBER teilNumber CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(QString mode MEMBER mode CONSTANT)
    Q_PROPERTY(int maxListens MEMBER maxListens CONSTANT)
    Q_PROPERTY(int weaknessPercent MEMBER weaknessPercent CONSTANT)

public:
    QString moduleId = QStringLiteral("sprechen"); // never empty
    int teilNumber = 1;
    int durationMinutes = 10;
    QString mode = QStringLiteral("practice"); // "exam" or "practice"
    int maxListens = 2;
    int weaknessPercent = 0;

    // Sprechen, Teil 1, 10 minutes, "practice": what home recommends when the answer has no session.
    [[nodiscard]] static HomeSessionOfDay defaultSession() { return {}; }
    // A session read without "mode" gets "exam"; an empty module id is kept (the caller then
    // takes the default session).
    [[nodiscard]] static HomeSessionOfDay fromProgressMe(const QJsonObject &json);

    bool operator==(const HomeSessionOfDay &) const = default;
};

// One recent attempt as the backend lists it.
struct HomeAttemptItem {
    Q_GADGET
    Q_PROPERTY(QString moduleId MEMBER moduleId CONSTANT)
    Q_PROPERTY(int teilNumber MEMBER teilNumber CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
    Q_PROPERTY(QString relativeTimeKey MEMBER relativeTimeKey CONSTANT)
    Q_PROPERTY(QString mode MEMBER mode CONSTANT)

public:
    QString moduleId;
    int teilNumber = 1;
    int score = 0; // as sent, not clamped
    QString relativeTimeKey = QStringLiteral("thisWeek");
    QString mode = QStringLiteral("exam");

    [[nodiscard]] static HomeAttemptItem fromProgressMe(const QJsonObject &json);

    bool operator==(const HomeAttemptItem &) const = default;
};

// One skill's score; none while the skill has not been practised.
struct HomeSkillItem {
    Q_GADGET
    Q_PROPERTY(QString moduleId MEMBER moduleId CONSTANT)
    Q_PROPERTY(QVariant score READ qmlScore CONSTANT)

public:
    QString moduleId;
    std::optional<int> score;

    bool operator==(const HomeSkillItem &) const = default;

private:
    [[nodiscard]] QVariant qmlScore() const { return score ? QVariant(*score) : QVariant(); }
};

// The learner's progress as the backend computes it; home composes nothing on the device.
struct HomeData {
    Q_GADGET
    QML_VALUE_TYPE(homeData)
    Q_PROPERTY(int averageSkillPercent MEMBER averageSkillPercent CONSTANT)
    Q_PROPERTY(int streakDays MEMBER streakDays CONSTANT)
    Q_PROPERTY(int streakRecord MEMBER streakRecord CONSTANT)
    Q_PROPERTY(int weekMinutesDone MEMBER weekMinutesDone CONSTANT)
    Q_PROPERTY(int weekMinutesGoal MEMBER weekMinutesGoal CONSTANT)
    Q_PROPERTY(int attemptsTotal MEMBER attemptsTotal CONSTANT)
    Q_PROPERTY(int attemptsBelowThreshold MEMBER attemptsBelowThreshold CONSTANT)
    Q_PROPERTY(QVariant readinessScore READ qmlReadinessScore CONSTANT)
    Q_PROPERTY(int weeklyChange MEMBER weeklyChange CONSTANT)
    Q_PROPERTY(bool ready MEMBER ready CONSTANT)
    Q_PROPERTY(int veskThresholdPercent MEMBER veskThresholdPercent CONSTANT)
    Q_PROPERTY(vesk::HomeSessionOfDay sessionOfDay MEMBER sessionOfDay CONSTANT)
    Q_PROPERTY(QVariantList skills READ qmlSkills CONSTANT)
    Q_PROPERTY(QVariantList attempts READ qmlAttempts CONSTANT)

public:
    int averageSkillPercent = 0; // rounded mean of the scored skills, 0..100
    int streakDays = 0;
    int streakRecord = 0;
    int weekMinutesDone = 0;
    int weekMinutesGoal = 0;
    int attemptsTotal = 0;
    int attemptsBelowThreshold = 0;
    std::optional<int> readinessScore;
    int weeklyChange = 0;
    bool ready = false;
    int veskThresholdPercent = 60;
    HomeSessionOfDay sessionOfDay;
    QList<HomeSkillItem> skills; // five in a fixed order, or none
    QList<HomeAttemptItem> attempts;

    // Rows below this score count as below the threshold when the answer gives no count; it
    // stays 60 whatever "veskThresholdPercent" says.
    static constexpr int fallbackBelowThresholdScore = 60;

    [[nodiscard]] static HomeData fromProgressMe(const QJsonObject &json);

    bool operator==(const HomeData &) const = default;

private:
    [[nodiscard]] QVariant qmlReadinessScore() const { return readinessScore ? QVariant(*readinessScore) : QVariant(); }
    [[nodiscard]] QVariantList qmlSkills() const;
    [[nodiscard]] QVariantList qmlAttempts() const;
};

// "hoeren" and "horen" give "horen"; every other name passes unchanged.
[[nodiscard]] QString mapApiSkillToModuleId(const QString &skill);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::HomeSessionOfDay)
Q_DECLARE_METATYPE(vesk::HomeAttemptItem)
Q_DECLARE_METATYPE(vesk::HomeSkillItem)
Q_DECLARE_METATYPE(vesk::HomeData)
