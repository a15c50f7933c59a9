#pragma once

#include "core/providers/providers.h"
#include "features/vocab/domain/entities/vocab_entities.h"
#include "features/vocab/domain/repositories/vocab_repository.h"
#include "features/vocab/services/vocab_service.h"
#include "shared/models/exercise_attempt.h"

#include <QList>
#include <QString>

#include <memory>

namespace vesk {

// Over the container's HTTP client, a store of its own and the system clock, in the gloss
// language of the chosen locale: a change of language makes a new repository, and with it a
// new service and every vocabulary value read again.
extern const Provider<std::shared_ptr<VocabRepository>> vocabRepositoryProvider;
extern const Provider<std::shared_ptr<VocabService>> vocabServiceProvider;

// The weekly pack with the learner's progress; QML sees a VocabOfTheWeek.
extern const FutureProvider<VocabOfTheWeek> vocabOfTheWeekProvider;
// One entry by id; QML sees a VocabEntry.
extern const FutureProviderFamily<VocabEntry, QString> vocabEntryProvider;
// Entries found for a query; a blank query gives none without asking anyone.
extern const FutureProviderFamily<QList<VocabEntry>, QString> vocabSearchProvider;
// The quiz attempts stored on the device, newest first.
extern const FutureProvider<QList<ExerciseAttempt>> vocabQuizAttemptsProvider;

// Marks an entry known or learning, then reloads the pack and that entry.
struct VocabProgressIdle {
    bool operator==(const VocabProgressIdle &) const = default;
};
class VocabProgressController : public Notifier<VocabProgressIdle> {
    Q_OBJECT
public:
    explicit VocabProgressController(Ref &ref);

    // A failed change reloads nothing and reaches the caller.
    [[nodiscard]] QCoro::Task<void> mark(QString entryId, VocabStatus status);

private:
    ProviderContainer &m_container;
};
extern const NotifierProvider<VocabProgressController> vocabProgressControllerProvider;

// Sends pending vocabulary progress when the connection returns (offline, then online).
// Watched by the root for the life of the app.
extern const Provider<bool> vocabReconnectBinderProvider;

} // namespace vesk
