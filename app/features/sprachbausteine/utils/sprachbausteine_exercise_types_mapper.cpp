/*
 * Turns the payload's two Teile into exercise cards. Each Teil goes through card, which fills in a
 * missing title or duration, and the finished list then passes through the image fallback, so an
 * incomplete Teil still yields a card that can be shown.
 */
#include "features/sprachbausteine/utils/sprachbausteine_exercise_types_mapper.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr int defaultDurationMinutes = 18;

ExerciseType card(const LuckentextTeil &teil, int part, int progress)
{
    ExerciseType type;
    type.id = QString::number(part);
    const QString label = teil.label.trimmed();
    // A label of spaces only counts as missing, so part 2 is then titled "Teil 2".
    type.title = label.isEmpty() ? QStringLiteral("Teil %1").arg(part) : label;
    type.prompt = teil.instruction;
    type.imagePath = teil.imageUrl.trimmed();
    type.progress = std::clamp(progress, 0, 100);
    type.part = part;
    type.durationMinutes = teil.durationMinutes < 1 ? defaultDurationMinutes : teil.durationMinutes;
    type.playsAllowed = 0;
    return type;
}

} // namespace

QString sprachbausteineModuleImageFallback()
{
    return QStringLiteral("assets/images/modules/sprachbausteine_mt1_teil1.jpg");
}

QList<ExerciseType> sprachbausteineExerciseTypesWithModuleImageFallback(QList<ExerciseType> types)
{
    // The list was taken by value, so these changes do not reach the caller's own list.
    for (auto &type : types) {
        if (type.imagePath.trimmed().isEmpty())
            type.imagePath = sprachbausteineModuleImageFallback();
    }
    return types;
}

SprachbausteineExerciseTypesResult exerciseTypesFromPayload(
    const SprachbausteineExercisePayload &payload, int teil1Progress, int teil2Progress)
{
    return SprachbausteineExerciseTypesResult{
        sprachbausteineExerciseTypesWithModuleImageFallback(
            {card(payload.teil1, 1, teil1Progress), card(payload.teil2, 2, teil2Progress)}),
        nullptr};
}

} // namespace vesk
