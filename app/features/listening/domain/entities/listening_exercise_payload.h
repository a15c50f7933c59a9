#pragma once

#include "features/listening/domain/entities/listening_question.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace vesk {

// One listening exercise (a Teil of a model test) as the backend serves it and the payload
// cache keeps it.
struct ListeningExercisePayload {
    Q_GADGET
    Q_PROPERTY(QString contentRevision MEMBER contentRevision CONSTANT)
    Q_PROPERTY(QString audioId MEMBER audioId CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(QVariantList questions READ qmlQuestions CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(int playsAllowed MEMBER playsAllowed CONSTANT)

public:
    QString contentRevision; // the audio cache keys its files by it
    QString audioId;
    QString imagePath;
    QList<ListeningQuestion> questions;
    int durationMinutes = 0; // 0: not given, the page applies its default
    int playsAllowed = 0; // 0: not given, the page applies its default

    // Missing or null members take their defaults ("content_revision" stands in for a missing
    // "contentRevision"); "questions" that is not a list reads as none; any other member of the
    // wrong kind, numbers sent as text included, throws json::JsonError.
    [[nodiscard]] static ListeningExercisePayload fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;

    bool operator==(const ListeningExercisePayload &) const = default;

private:
    [[nodiscard]] QVariantList qmlQuestions() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ListeningExercisePayload)
