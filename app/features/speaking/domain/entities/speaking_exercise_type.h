#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vesk {

// One speaking Teil as the backend lists it and the speaking Teile cache keeps it.
struct SpeakingExerciseType {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(int progress MEMBER progress CONSTANT)
    Q_PROPERTY(int part MEMBER part CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(QVariant topicTitle READ qmlTopicTitle CONSTANT)
    Q_PROPERTY(QVariant topicDescription READ qmlTopicDescription CONSTANT)
    Q_PROPERTY(QVariant topicPoints READ qmlTopicPoints CONSTANT)
    Q_PROPERTY(QVariant examImagePath READ qmlExamImagePath CONSTANT)
    Q_PROPERTY(int prepDurationSeconds MEMBER prepDurationSeconds CONSTANT)

public:
    static constexpr int kDefaultPrepDurationSeconds = 300;

    QString id;
    QString title;
    QString subtitle;
    QString imagePath;
    int progress = 0;
    int part = 1;
    int durationMinutes = 0;
    std::optional<QString> topicTitle;
    std::optional<QString> topicDescription;
    std::optional<QStringList> topicPoints; // never an empty list: empty reads as absent
    std::optional<QString> examImagePath;
    int prepDurationSeconds = kDefaultPrepDurationSeconds;

    // The id may come as a number; "part" may come as text and falls back to the id, then 1.
    // A text member of another kind, or a number member that is no number, throws json::JsonError.
    [[nodiscard]] static SpeakingExerciseType fromJson(const QJsonObject &json);
    // Optional members only when present ("topicPoints" only when not empty).
    [[nodiscard]] QJsonObject toJson() const;

    [[nodiscard]] SpeakingExerciseType withImagePath(QString path) const;
    [[nodiscard]] SpeakingExerciseType withProgress(int percent) const;

    // "SpeakingExerciseType(id: 2, title: ..., ...)", every field in order, for diagnostics.
    [[nodiscard]] QString toString() const;

    bool operator==(const SpeakingExerciseType &) const = default;

private:
    [[nodiscard]] QVariant qmlTopicTitle() const;
    [[nodiscard]] QVariant qmlTopicDescription() const;
    [[nodiscard]] QVariant qmlTopicPoints() const;
    [[nodiscard]] QVariant qmlExamImagePath() const;
};

[[nodiscard]] size_t qHash(const SpeakingExerciseType &type, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::SpeakingExerciseType)
