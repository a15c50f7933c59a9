/*
 * Turns a reading payload into the cards of its exercise types, one per slot in payload order. The
 * overload without progress passes an empty map, so its cards all start at 0.
 */
#include "features/reading/utils/reading_exercise_types_mapper.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace vesk {

ReadingExerciseTypesResult exerciseTypesFromPayload(const ReadingExercisePayload &payload)
{
    return exerciseTypesFromPayload(payload, {});
}

ReadingExerciseTypesResult exerciseTypesFromPayload(
    const ReadingExercisePayload &payload, const QMap<QString, int> &progressByTeilId)
{
    ReadingExerciseTypesResult result;
    int part = 0;
    for (const auto &slot : payload.teile) {
        ++part;
        // The visitor returns copies in one fixed pair type, because std::visit needs the same
        // result type for each Teil.
        const auto [label, instruction] = std::visit(
            [](const auto &teil) { return std::pair<QString, QString>(teil.label, teil.instruction); }, slot.data);
        ExerciseType type;
        type.id = slot.id;
        // A blank label falls back to the slot's place, so the second slot becomes "Teil 2".
        type.title = label.trimmed().isEmpty() ? QStringLiteral("Teil %1").arg(part) : label.trimmed();
        type.prompt = instruction;
        type.imagePath = QStringLiteral("assets/images/modules/lesen_mt1_teil1.jpg");
        // A Teil without an entry counts as 0, and stored values outside 0..100 are pulled to the
        // nearer end.
        type.progress = std::clamp(progressByTeilId.value(slot.id, 0), 0, 100);
        type.part = part;
        type.durationMinutes = slot.kind() == ReadingTeilKind::SituationAnnouncement ? 20 : 15;
        type.playsAllowed = 0;
        result.exerciseTypes.append(type);
    }
    return result;
}

} // namespace vesk
