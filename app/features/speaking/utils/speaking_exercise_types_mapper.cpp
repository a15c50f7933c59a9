/*
 * Turns speaking Teile into the shared exercise cards, one by one and in order, with a cleaned
 * title and bounded progress. Swapping in a bundled picture is a separate step: the card copies
 * whatever image path the Teil has, so the swap must come before the conversion to show.
 */
#include "features/speaking/utils/speaking_exercise_types_mapper.h"

#include <QRegularExpression>

#include <algorithm>

namespace vesk {

ExerciseType exerciseTypeFromSpeaking(const SpeakingExerciseType &type)
{
    ExerciseType card;
    card.id = type.id;
    card.title = speakingCardTitle(type);
    card.imagePath = type.imagePath;
    card.progress = std::clamp(type.progress, 0, 100);
    card.part = type.part;
    card.durationMinutes = type.durationMinutes;
    card.playsAllowed = 0;
    return card;
}

QList<ExerciseType> exerciseTypesFromSpeaking(const QList<SpeakingExerciseType> &types)
{
    QList<ExerciseType> cards;
    cards.reserve(types.size());
    for (const SpeakingExerciseType &type : types)
        cards.append(exerciseTypeFromSpeaking(type));
    return cards;
}

QString speakingCardTitle(const SpeakingExerciseType &type)
{
    const QString topic = type.topicTitle.value_or(QString()).trimmed();
    if (topic.isEmpty())
        return type.title;
    // Static, so the pattern is built once. "Aufgabe : Reisen" becomes "Reisen".
    static const QRegularExpression prefix(
        QStringLiteral("^Aufgabe\\s*:\\s*"), QRegularExpression::CaseInsensitiveOption);
    const QString rest = QString(topic).remove(prefix).trimmed();
    return rest.isEmpty() ? topic : rest;
}

SpeakingExerciseType speakingTypeWithImageFallback(const SpeakingExerciseType &type)
{
    int part = type.part;
    // The id counts only when part is below 1: part 0 with id "2" gives picture 2, with id "abc"
    // picture 1, and with id "7" the Teil comes back unchanged.
    if (part < 1) {
        bool isNumber = false;
        const int fromId = type.id.toInt(&isNumber);
        part = isNumber ? fromId : 1;
    }
    if (part < 1 || part > 3)
        return type;
    return type.withImagePath(QStringLiteral("assets/images/modules/sprechen_mt1_teil%1.jpg").arg(part));
}

} // namespace vesk
