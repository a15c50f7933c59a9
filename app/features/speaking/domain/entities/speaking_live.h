#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vesk {

// One live session the backend granted. The token is the short-lived credential the live audio
// connects with: it lives in memory only and is never stored, shown or logged (toString leaves
// it out).
struct SpeakingLiveSession {
    QString sessionId;
    QString token;
    QString model;
    int expiresInSeconds = 0;
    int teilNumber = 0;
    std::optional<QString> topicTitle;
    std::optional<QString> topicDescription;
    QStringList topicPoints;

    // No session when the body is not an object, a required text is absent or empty, or a
    // required number is absent or not a number. A required text, "title" or "description" of
    // another kind throws json::JsonError.
    [[nodiscard]] static std::optional<SpeakingLiveSession> fromJson(const QJsonValue &body);
    [[nodiscard]] QString toString() const;
    bool operator==(const SpeakingLiveSession &) const = default;
};

// One topic of the examiner's catalogue: a debate between two positions.
struct SivraTopic {
    QString id;
    QString title;
    std::optional<int> teil;
    std::optional<QString> level;
    QString positionA;
    QString positionB;
    QStringList followUpQuestions;

    // No topic without an id or a title (absent or blank). A text member of another kind throws
    // json::JsonError.
    [[nodiscard]] static std::optional<SivraTopic> fromJson(const QJsonObject &json);
    // The elements of a JSON list that are objects and give a topic, in order; an absent body
    // gives none. A body that is not a list throws json::JsonError.
    [[nodiscard]] static QList<SivraTopic> listFromJson(const QJsonValue &body);
    bool operator==(const SivraTopic &) const = default;
};

// One turn of the live conversation.
struct SpeakingSivraThreadMessage {
    QString id;
    bool fromExaminer = false;
    QString text;
    bool operator==(const SpeakingSivraThreadMessage &) const = default;
};

// The running conversation, in order, with the ids of its turns.
class SpeakingSivraThreadAccumulator {
public:
    using IdFactory = std::function<QString()>;

    // Ids "m-1", "m-2", ...: one counter for the whole process.
    [[nodiscard]] static QString nextDefaultId();

    explicit SpeakingSivraThreadAccumulator(IdFactory ids = &SpeakingSivraThreadAccumulator::nextDefaultId)
        : m_ids(std::move(ids))
    {
    }

    void append(bool fromExaminer, const QString &text);
    // A copy: later changes of the accumulator leave it alone.
    [[nodiscard]] QList<SpeakingSivraThreadMessage> messages() const { return m_messages; }
    void clear() { m_messages.clear(); }
    [[nodiscard]] QString userTranscriptForEvaluate() const { return userTranscriptFromMessages(m_messages); }

    // The learner's turns, trimmed, the empty ones dropped, joined by one space.
    [[nodiscard]] static QString userTranscriptFromMessages(const QList<SpeakingSivraThreadMessage> &messages);

private:
    IdFactory m_ids;
    QList<SpeakingSivraThreadMessage> m_messages;
};

} // namespace vesk
