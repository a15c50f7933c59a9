/*
 * Connects the exam catalogue to the five training modules. The service provider builds two tables
 * under the same module keys, one of loaders for a module's Teile and one of loaders for a Teil's
 * attempts, and gives them to ExamsService. The loaders are coroutines that fetch their module's
 * service from the shared container when they run, so building the tables loads nothing. The
 * catalogue provider then asks that service for the composed list, which is converted to a variant
 * list for QML.
 */
#include "features/exams/domain/exams_providers.h"

#include "features/listening/domain/listening_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/utils/speaking_exercise_types_mapper.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/sprachbausteine/utils/sprachbausteine_exercise_types_mapper.h"
#include "features/writing/domain/writing_providers.h"

#include <QVariantList>

namespace vesk {

namespace {

// The active model test, awaited at each load. A week that failed is asked again first, as the
// modules do, so the exams page's Retry can bring those modules back.
QCoro::Task<int> activeModelltest(ProviderContainer *container)
{
    // Only a failure that is not already being reloaded is invalidated, so a load on its way is
    // not thrown away. This has to come before the await below, which would otherwise meet the old
    // failure again.
    const AsyncValue<ModelltestOfTheWeek> week = container->read(modelltestOfTheWeekProvider);
    if (week.hasError() && !week.isLoading())
        container->invalidate(modelltestOfTheWeekProvider);
    co_return co_await container->future(activeTrainingModelltestNumberProvider);
}

// Free coroutines with the container as a parameter: its frame owns a copy, so a loader never
// depends on the lambda object that started it.
QStringList idsOf(const QList<ExerciseType> &types)
{
    QStringList ids;
    for (const ExerciseType &type : types)
        ids.append(type.id);
    return ids;
}

// Each module's Teile are read again once the server's history of those with none stored has
// come (the device's went with a sign-in): their status is then the learner's.
QCoro::Task<QList<ExerciseType>> listeningTypes(ProviderContainer *container)
{
    // The number comes first because the exercises are requested with it. If it cannot be
    // determined, the exception leaves through this task and the module's service is not asked at
    // all.
    const int modelltest = co_await activeModelltest(container);
    const auto service = container->read(listeningServiceProvider);
    QList<ExerciseType> types = (co_await service->getExerciseTypes(modelltest)).types;
    // True means that histories were added, so the types read above carry an outdated status and
    // are fetched a second time. On false the first answer is returned without another request.
    if (co_await service->loadMissingHistories(idsOf(types)))
        types = (co_await service->getExerciseTypes(modelltest)).types;
    co_return types;
}

// The Teil id is taken by value so that the coroutine's frame owns it; a reference could dangle
// once the task is suspended. The other attempt loaders do the same.
QCoro::Task<QList<ExerciseAttempt>> listeningAttempts(ProviderContainer *container, QString teilId)
{
    const auto service = container->read(listeningServiceProvider);
    co_return co_await service->getAttempts(std::move(teilId));
}

QCoro::Task<QList<ExerciseType>> readingTypes(ProviderContainer *container)
{
    const auto service = container->read(readingServiceProvider);
    // This module's types are requested without a model test number, so the loader does not wait
    // for the active one. The history step is the same as for listening.
    QList<ExerciseType> types = (co_await service->getExerciseTypes()).exerciseTypes;
    if (co_await service->loadMissingHistories(idsOf(types)))
        types = (co_await service->getExerciseTypes()).exerciseTypes;
    co_return types;
}

QCoro::Task<QList<ExerciseAttempt>> readingAttempts(ProviderContainer *container, QString teilId)
{
    const auto service = container->read(readingServiceProvider);
    co_return co_await service->getAttempts(std::move(teilId));
}

// Unlike the loaders that get a finished type list, this one fetches a single exercise payload and
// builds its two Teile from it, adding the progress of each.
QCoro::Task<QList<ExerciseType>> sprachbausteineTypes(ProviderContainer *container)
{
    const int modelltest = co_await activeModelltest(container);
    const auto service = container->read(sprachbausteineServiceProvider);
    const SprachbausteineExercisePayload payload = co_await service->getExercise(modelltest);
    // Both history steps have to finish before the percentages below are read: those calls are not
    // awaited, so they can only report what is there at that moment.
    co_await service->readHistoryAhead();
    const QStringList teile{QStringLiteral("1"), QStringLiteral("2")};
    (void)co_await service->loadMissingHistories(teile);
    // Read after the histories whatever loadMissingHistories answered, which is why its result is
    // dropped and nothing is fetched twice.
    const int teil1 = service->getLatestProgressPercent(QStringLiteral("1"));
    const int teil2 = service->getLatestProgressPercent(QStringLiteral("2"));
    co_return exerciseTypesFromPayload(payload, teil1, teil2).types;
}

QCoro::Task<QList<ExerciseAttempt>> sprachbausteineAttempts(ProviderContainer *container, QString teilId)
{
    const auto service = container->read(sprachbausteineServiceProvider);
    co_return co_await service->getAttempts(std::move(teilId));
}

// Same sequence as for listening: the model test number, the types, the missing histories, and the
// types again only if histories were added.
QCoro::Task<QList<ExerciseType>> writingTypes(ProviderContainer *container)
{
    const int modelltest = co_await activeModelltest(container);
    const auto service = container->read(writingServiceProvider);
    QList<ExerciseType> types = (co_await service->getExerciseTypes(modelltest)).types;
    if (co_await service->loadMissingHistories(idsOf(types)))
        types = (co_await service->getExerciseTypes(modelltest)).types;
    co_return types;
}

QCoro::Task<QList<ExerciseAttempt>> writingAttempts(ProviderContainer *container, QString teilId)
{
    const auto service = container->read(writingServiceProvider);
    co_return co_await service->getAttempts(std::move(teilId));
}

QCoro::Task<QList<ExerciseType>> speakingTypes(ProviderContainer *container)
{
    const auto service = container->read(speakingServiceProvider);
    QList<SpeakingExerciseType> types = co_await service->getExerciseTypes();
    // The image fallback works on the speaking module's own type, so it has to run before the
    // conversion to the common ExerciseType. This loader neither waits for a model test number nor
    // loads missing histories.
    for (SpeakingExerciseType &type : types)
        type = speakingTypeWithImageFallback(type);
    co_return exerciseTypesFromSpeaking(types);
}

QCoro::Task<QList<ExerciseAttempt>> speakingAttempts(ProviderContainer *container, QString teilId)
{
    const auto service = container->read(speakingServiceProvider);
    co_return co_await service->getAttempts(std::move(teilId));
}

// Each item is wrapped in a QVariant of its own, so that QML gets a list whose entries expose the
// gadget's properties. This needs the metatype declared beside the struct.
QVariant catalogToQml(const QList<ExamCatalogItem> &items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const ExamCatalogItem &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace

const Provider<std::shared_ptr<ExamsService>> examsServiceProvider{"examsService",
    [](Ref &ref) {
        // The loaders capture this plain pointer and keep it after the build has ended, so they
        // must not run once the container is gone.
        ProviderContainer *container = &ref.container();
        // Each key is named once and used in both tables, so a module's type loader and attempt
        // loader cannot drift apart. A new module needs an entry in both.
        const QString horen = QStringLiteral("horen");
        const QString lesen = QStringLiteral("lesen");
        const QString sprachbausteine = QStringLiteral("sprachbausteine");
        const QString schreiben = QStringLiteral("schreiben");
        const QString sprechenTeile = QStringLiteral("sprechen_teile");
        QHash<QString, ExamTypeLoader> types{
            {horen, [container] { return listeningTypes(container); }},
            {lesen, [container] { return readingTypes(container); }},
            {sprachbausteine, [container] { return sprachbausteineTypes(container); }},
            {schreiben, [container] { return writingTypes(container); }},
            {sprechenTeile, [container] { return speakingTypes(container); }},
        };
        // The lambdas only start the free coroutines and pass the id on by move; nothing in a
        // coroutine refers back to its lambda.
        QHash<QString, ExamAttemptLoader> attempts{
            {horen, [container](QString teilId) { return listeningAttempts(container, std::move(teilId)); }},
            {lesen, [container](QString teilId) { return readingAttempts(container, std::move(teilId)); }},
            {sprachbausteine,
                [container](QString teilId) { return sprachbausteineAttempts(container, std::move(teilId)); }},
            {schreiben, [container](QString teilId) { return writingAttempts(container, std::move(teilId)); }},
            {sprechenTeile, [container](QString teilId) { return speakingAttempts(container, std::move(teilId)); }},
        };
        return std::make_shared<ExamsService>(std::move(types), std::move(attempts));
    },
    {}};

const FutureProvider<QList<ExamCatalogItem>> examsCatalogProvider{"examsCatalog",
    [](Ref &ref) -> QCoro::Task<QList<ExamCatalogItem>> {
        // The predicate passed below holds ref by reference, so getCatalog must be awaited inside
        // this coroutine rather than handed on as a task that could outlive it.
        const std::shared_ptr<ExamsService> service = ref.watch(examsServiceProvider);
        // The Ref lives as long as this coroutine; once it is disposed (the build discarded, the
        // container gone), the service's loaders, which use the container, must not run again.
        co_return co_await service->getCatalog([&ref] { return !ref.isDisposed(); });
    },
    catalogToQml};

} // namespace vesk
