/*
 * Computes the practice hub's progress figure for five skills from the modules' own exercise type
 * providers. The provider starts a teileOf task per module, which reduces that module's result to
 * a plain list of Teile, then awaits the tasks and averages each list with moduleProgressPercent.
 * A failing module ends as an empty list and so as 0, without stopping the others.
 */
#include "features/ueben/domain/ueben_progress.h"

#include "features/listening/domain/listening_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/utils/speaking_exercise_types_mapper.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/domain/writing_providers.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vesk {

namespace {

// A module's Teile, or none when they cannot be read (the module's own hub shows why).
template <typename T, typename ToTeile>
QCoro::Task<QList<ExerciseType>> teileOf(QCoro::Task<T> load, const char *module, ToTeile toTeile)
{
    // The await must stay inside the try, since a failed load throws there. The task and the
    // converter are parameters by value because the coroutine has to own them while suspended; the
    // module name is a bare pointer and needs text that lives as long, as a string literal does.
    try {
        co_return toTeile(co_await std::move(load));
    } catch (const std::exception &error) {
        qWarning().noquote() << "Practice hub: no progress of" << module << "-" << error.what();
    } catch (...) {
        qWarning().noquote() << "Practice hub: no progress of" << module;
    }
    co_return QList<ExerciseType>();
}

} // namespace

int moduleProgressPercent(const QList<ExerciseType> &teile)
{
    // Guards the division by the list's size below.
    if (teile.isEmpty())
        return 0;
    // Progress of 100 and 25 sums to 125, averages 62.5 and gives 63.
    double sum = 0;
    for (const ExerciseType &teil : teile)
        sum += std::clamp(teil.progress, 0, 100);
    return static_cast<int>(std::lround(sum / static_cast<double>(teile.size())));
}

const FutureProvider<QVariantMap> uebenSkillProgressProvider{
    "uebenSkillProgress", [](Ref &ref) -> QCoro::Task<QVariantMap> {
        // All five start at once; each is then awaited in turn.
        auto writing = teileOf(ref.watchFuture(writingExerciseTypesProvider), "writing",
            [](const WritingExerciseTypesResult &result) { return result.types; });
        auto listening = teileOf(ref.watchFuture(listeningExerciseTypesProvider), "listening",
            [](const ListeningExerciseTypesResult &result) { return result.types; });
        auto reading = teileOf(
            ref.watchFuture(readingExerciseTypesProvider), "reading", [](const ReadingExerciseTypesResult &result) {
                // This result can report an error as a value instead of throwing, so the catch
                // blocks in teileOf would not see it.
                return result.hasError() ? QList<ExerciseType>() : result.exerciseTypes;
            });
        auto sprachbausteine = teileOf(ref.watchFuture(sprachbausteineExerciseTypesProvider), "sprachbausteine",
            [](const SprachbausteineExerciseTypesResult &result) {
                return result.hasLoadError() ? QList<ExerciseType>() : result.types;
            });
        // Speaking has its own card type, which is converted so that the same average applies.
        auto speaking = teileOf(ref.watchFuture(speakingExerciseTypesProvider), "speaking",
            [](const QList<SpeakingExerciseType> &types) { return exerciseTypesFromSpeaking(types); });
        QVariantMap progress;
        // The keys match the skill ids in uebenSkills; "enrich" has no entry here.
        progress.insert(QStringLiteral("schreiben"), moduleProgressPercent(co_await std::move(writing)));
        progress.insert(QStringLiteral("hoeren"), moduleProgressPercent(co_await std::move(listening)));
        progress.insert(QStringLiteral("lesen"), moduleProgressPercent(co_await std::move(reading)));
        progress.insert(QStringLiteral("sprachbausteine"), moduleProgressPercent(co_await std::move(sprachbausteine)));
        progress.insert(QStringLiteral("sprechen"), moduleProgressPercent(co_await std::move(speaking)));
        co_return progress;
    }};

} // namespace vesk
