/*
 * Reads the progress JSON into HomeData with its skills, attempts and session of the day.
 * HomeData::fromProgressMe is the entry point: it calls the readers of the nested objects and
 * computes some values from what they return. That makes the order matter: the average needs the
 * skills, and the fallback count of low scores needs the attempts. Some keys have two spellings,
 * and the helpers take the first one present. An exception from a JSON helper isn't caught here,
 * so one bad value rejects the whole answer.
 */
#include "features/home/data/models/home_data.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// The first of the keys that is present, read as an integer; `fallback` when none is.
int firstInt(const QJsonObject &json, std::initializer_list<QString> keys, int fallback)
{
    for (const auto &key : keys) {
        // The test is for presence, not value: "weeklyChange" 0 with "readinessWeekDelta" 5 gives
        // 0, and a bad first value isn't skipped in favour of the second key.
        if (const auto value = json::present(json, key))
            return json::intValue(*value, key);
    }
    return fallback;
}

// The result is empty when none of the keys is present, which HomeData::fromProgressMe relies on
// to spot a session without a module.
QString moduleIdOf(const QJsonObject &json)
{
    for (const auto &key : {QStringLiteral("moduleId"), QStringLiteral("module"), QStringLiteral("skill")}) {
        if (const auto value = json::present(json, key))
            return mapApiSkillToModuleId(json::stringValue(*value, key));
    }
    return QString();
}

std::optional<int> skillScore(const QJsonObject &skills, const QString &key)
{
    const auto value = json::present(skills, key);
    if (!value)
        return std::nullopt;
    return json::intValue(*value, key);
}

int averageOf(const QList<HomeSkillItem> &skills)
{
    int sum = 0;
    int count = 0;
    for (const auto &skill : skills) {
        if (!skill.score)
            continue;
        // Each score is clamped before it is added, so an outlier can't distort the mean: 120 and
        // 50 count as 100 and 50 and give 75.
        sum += std::clamp(*skill.score, 0, 100);
        ++count;
    }
    // With no scored skill the average is 0, and the division below never sees a zero count.
    if (count == 0)
        return 0;
    const auto mean = static_cast<int>(std::lround(static_cast<double>(sum) / count));
    return std::clamp(mean, 0, 100);
}

} // namespace

QString mapApiSkillToModuleId(const QString &skill)
{
    if (skill == QLatin1String("hoeren") || skill == QLatin1String("horen"))
        return QStringLiteral("horen");
    return skill;
}

HomeSessionOfDay HomeSessionOfDay::fromProgressMe(const QJsonObject &json)
{
    HomeSessionOfDay session;
    session.moduleId = moduleIdOf(json);
    session.teilNumber = firstInt(json, {QStringLiteral("teil"), QStringLiteral("teilNumber")}, 1);
    session.durationMinutes = firstInt(json, {QStringLiteral("durationMinutes"), QStringLiteral("duration")}, 10);
    session.mode = json::readString(json, QStringLiteral("mode"), QStringLiteral("exam"));
    session.maxListens = json::readInt(json, QStringLiteral("maxListens"), 2);
    session.weaknessPercent = json::readInt(json, QStringLiteral("weaknessPercent"), 0);
    return session;
}

HomeAttemptItem HomeAttemptItem::fromProgressMe(const QJsonObject &json)
{
    HomeAttemptItem item;
    item.moduleId = moduleIdOf(json);
    item.teilNumber = firstInt(json, {QStringLiteral("teil"), QStringLiteral("teilNumber")}, 1);
    item.score = json::readInt(json, QStringLiteral("score"), 0);
    item.relativeTimeKey = json::readString(json, QStringLiteral("relativeTimeKey"), QStringLiteral("thisWeek"));
    item.mode = json::readString(json, QStringLiteral("mode"), QStringLiteral("exam"));
    return item;
}

HomeData HomeData::fromProgressMe(const QJsonObject &json)
{
    HomeData data;

    const QJsonObject readiness = json::looseObject(json.value(QStringLiteral("readiness")));
    data.readinessScore = json::readOptionalInt(readiness, QStringLiteral("score"));
    data.ready = json::readBool(readiness, QStringLiteral("ready"), false);
    data.weeklyChange = firstInt(json, {QStringLiteral("weeklyChange"), QStringLiteral("readinessWeekDelta")}, 0);

    if (const QJsonValue skills = json.value(QStringLiteral("skills")); skills.isObject()) {
        const QJsonObject object = skills.toObject();
        // "hoeren" wins whenever the key is there, even with null.
        const QString hoerenKey
            = object.contains(QStringLiteral("hoeren")) ? QStringLiteral("hoeren") : QStringLiteral("horen");
        // All five entries are made even for missing keys, so an empty "skills" object gives five
        // items without a score; if "skills" isn't an object the list stays empty.
        data.skills = {
            {QStringLiteral("horen"), skillScore(object, hoerenKey)},
            {QStringLiteral("sprechen"), skillScore(object, QStringLiteral("sprechen"))},
            {QStringLiteral("lesen"), skillScore(object, QStringLiteral("lesen"))},
            {QStringLiteral("schreiben"), skillScore(object, QStringLiteral("schreiben"))},
            {QStringLiteral("sprachbausteine"), skillScore(object, QStringLiteral("sprachbausteine"))},
        };
    }
    data.averageSkillPercent = averageOf(data.skills);

    // "attempts" comes as rows or as a bare number; a number sets the total but leaves the list
    // empty, and "attemptsTotal" isn't read then.
    const QJsonValue attempts = json.value(QStringLiteral("attempts"));
    if (attempts.isArray()) {
        for (const auto &row : json::looseObjects(attempts))
            data.attempts.append(HomeAttemptItem::fromProgressMe(row));
        // The sent total wins over the number of rows: 3 rows with "attemptsTotal" 12 give 12, and
        // without it 3.
        data.attemptsTotal
            = json::readInt(json, QStringLiteral("attemptsTotal"), static_cast<int>(data.attempts.size()));
    } else if (attempts.isDouble()) {
        data.attemptsTotal = json::intValue(attempts, QStringLiteral("attempts"));
    } else {
        data.attemptsTotal = json::readInt(json, QStringLiteral("attemptsTotal"), 0);
    }
    if (const auto below = json::readOptionalInt(json, QStringLiteral("attemptsBelowThreshold"))) {
        data.attemptsBelowThreshold = *below;
    } else {
        // Rows scoring 40, 60 and 75 give 1, because 60 itself isn't below; with no rows the count
        // is 0.
        data.attemptsBelowThreshold = static_cast<int>(std::count_if(data.attempts.cbegin(), data.attempts.cend(),
            [](const HomeAttemptItem &row) { return row.score < fallbackBelowThresholdScore; }));
    }

    if (const QJsonValue session = json.value(QStringLiteral("sessionOfDay")); session.isObject()) {
        const HomeSessionOfDay read = HomeSessionOfDay::fromProgressMe(session.toObject());
        // A session without a module id is replaced whole, so its duration and mode are dropped
        // too; with no session object the member keeps its initial value, which equals the default
        // session.
        data.sessionOfDay = read.moduleId.isEmpty() ? HomeSessionOfDay::defaultSession() : read;
    }

    data.streakDays = json::readInt(json, QStringLiteral("streakDays"), 0);
    data.streakRecord = json::readInt(json, QStringLiteral("streakRecord"), 0);
    data.weekMinutesDone = json::readInt(json, QStringLiteral("weekMinutesDone"), 0);
    data.weekMinutesGoal = json::readInt(json, QStringLiteral("weekMinutesGoal"), 0);
    data.veskThresholdPercent = json::readInt(json, QStringLiteral("veskThresholdPercent"), 60);
    return data;
}

QVariantList HomeData::qmlSkills() const
{
    return json::variantList(skills);
}

QVariantList HomeData::qmlAttempts() const
{
    return json::variantList(attempts);
}

} // namespace vesk
