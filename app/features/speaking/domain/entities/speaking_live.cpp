/*
 * Turns the live service's JSON into session and topic values and keeps the turns of the running
 * conversation. Both readers share one text helper, so a text of the wrong kind throws while
 * missing required data gives no value. The topic list is built from the single-topic reader and
 * skips elements that give no topic. The accumulator stores turns in the order they are appended,
 * and the learner's transcript is filtered out of that list on request.
 */
#include "features/speaking/domain/entities/speaking_live.h"

#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>

namespace vesk {

namespace {

// A text member or nothing (absent or null); another kind is a type error.
std::optional<QString> optionalText(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // The message names the record and the key but not the value, so a token of the wrong kind
    // does not end up in an error text.
    if (!value.isString())
        throw json::JsonError(QStringLiteral("%1: \"%2\" is not a text").arg(QLatin1String(record), key));
    return value.toString();
}

std::optional<QString> trimmed(const std::optional<QString> &text)
{
    // Absent stays absent, while a blank text becomes a present but empty one.
    return text ? std::optional(text->trimmed()) : std::nullopt;
}

// The text elements of a list, trimmed, blank ones dropped; nothing when it is not a list.
QStringList textElements(const QJsonValue &value)
{
    QStringList texts;
    // toArray() gives an empty array for a value that is no list, so that case needs no check of
    // its own. ["a ", 3, " "] gives ["a"].
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            continue;
        const QString text = element.toString().trimmed();
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

} // namespace

std::optional<SpeakingLiveSession> SpeakingLiveSession::fromJson(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject json = body.toObject();
    const char *record = "Speaking live session";
    // All three texts are read before one is tested, so a wrong kind in any of them throws even
    // when another is missing.
    const auto sessionId = optionalText(json, QStringLiteral("sessionId"), record);
    const auto token = optionalText(json, QStringLiteral("token"), record);
    const auto model = optionalText(json, QStringLiteral("model"), record);
    const auto expires = json::truncatedInt(json.value(QStringLiteral("expiresInSeconds")));
    const auto teil = json::truncatedInt(json.value(QStringLiteral("teilNumber")));
    // Blank texts count as present: only the empty text is refused.
    if (!sessionId || sessionId->isEmpty() || !token || token->isEmpty() || !model || model->isEmpty() || !expires
        || !teil)
        return std::nullopt;

    SpeakingLiveSession session;
    session.sessionId = *sessionId;
    session.token = *token;
    session.model = *model;
    session.expiresInSeconds = *expires;
    session.teilNumber = *teil;
    const QJsonValue topic = json.value(QStringLiteral("topic"));
    // The topic is optional: without an object the session is still valid and its topic members
    // stay unset. Inside an object, a title or description of the wrong kind throws and no session
    // is returned.
    if (topic.isObject()) {
        const QJsonObject topicJson = topic.toObject();
        session.topicTitle = trimmed(optionalText(topicJson, QStringLiteral("title"), record));
        session.topicDescription = trimmed(optionalText(topicJson, QStringLiteral("description"), record));
        session.topicPoints = textElements(topicJson.value(QStringLiteral("points")));
    }
    return session;
}

QString SpeakingLiveSession::toString() const
{
    return QStringLiteral("SpeakingLiveSession(sessionId: %1, model: %2, expiresInSeconds: %3, teilNumber: %4)")
        .arg(sessionId, model)
        .arg(expiresInSeconds)
        .arg(teilNumber);
}

std::optional<SivraTopic> SivraTopic::fromJson(const QJsonObject &json)
{
    const char *record = "Sivra topic";
    // The text is trimmed before the test below, so a blank id or title counts as missing. The
    // session reader differs here: it accepts blank texts.
    const QString id = optionalText(json, QStringLiteral("id"), record).value_or(QString()).trimmed();
    const QString title = optionalText(json, QStringLiteral("title"), record).value_or(QString()).trimmed();
    SivraTopic topic;
    topic.level = trimmed(optionalText(json, QStringLiteral("level"), record));
    topic.positionA = optionalText(json, QStringLiteral("positionA"), record).value_or(QString()).trimmed();
    topic.positionB = optionalText(json, QStringLiteral("positionB"), record).value_or(QString()).trimmed();
    // This test comes after the text members are read, so a wrong kind in the level or a position
    // throws even for a topic that would be dropped here.
    if (id.isEmpty() || title.isEmpty())
        return std::nullopt;
    topic.id = id;
    topic.title = title;
    topic.teil = json::truncatedInt(json.value(QStringLiteral("teil")));
    topic.followUpQuestions = textElements(json.value(QStringLiteral("followUpQuestions")));
    return topic;
}

QList<SivraTopic> SivraTopic::listFromJson(const QJsonValue &body)
{
    // Only an absent or null body means no topics. Any other body that is no list throws, so a
    // malformed answer is not mistaken for an empty catalogue.
    if (body.isUndefined() || body.isNull())
        return {};
    if (!body.isArray())
        throw json::JsonError(QStringLiteral("Sivra topics: the body is not a JSON list"));
    QList<SivraTopic> topics;
    for (const QJsonValue &element : body.toArray()) {
        if (!element.isObject())
            continue;
        // An element without an id or title is skipped, but a JsonError from a text of the wrong
        // kind passes through and ends the whole list.
        if (auto topic = fromJson(element.toObject()))
            topics << *topic;
    }
    return topics;
}

QString SpeakingSivraThreadAccumulator::nextDefaultId()
{
    // The counter is raised before use, so the first id is "m-1". It is atomic and shared by all
    // accumulators, and clear() does not reset it, so default ids do not repeat within the
    // process.
    static std::atomic<qint64> counter{0};
    return QStringLiteral("m-%1").arg(++counter);
}

void SpeakingSivraThreadAccumulator::append(bool fromExaminer, const QString &text)
{
    // The id factory is called once per turn and must hold a callable, since calling an empty
    // std::function throws. The text is stored as given; trimming is left to the transcript.
    m_messages.append({m_ids(), fromExaminer, text});
}

QString SpeakingSivraThreadAccumulator::userTranscriptFromMessages(const QList<SpeakingSivraThreadMessage> &messages)
{
    // Learner " Hallo ", examiner "Ja?", learner " " and learner "Gut" give "Hallo Gut": the
    // examiner's turn and the blank one leave no extra space behind.
    QStringList turns;
    for (const SpeakingSivraThreadMessage &message : messages) {
        if (message.fromExaminer)
            continue;
        const QString text = message.text.trimmed();
        if (!text.isEmpty())
            turns << text;
    }
    return turns.join(QLatin1Char(' '));
}

} // namespace vesk
