#include "main/session_scope.h"

#include "core/providers/providers.h"
#include "features/auth/domain/auth_providers.h"
#include "features/exams/domain/exams_providers.h"
#include "features/home/domain/home_providers.h"
#include "features/listening/domain/listening_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/domain/writing_providers.h"

namespace vesk {

namespace {
template <typename Target> void invalidateAll(Target &target)
{
    WritingCorrectionCoordinator::clearSessionState();

    target.invalidate(writingCorrectionHandledAttemptIdProvider);
    target.invalidate(isGuestSessionProvider);
    target.invalidate(userFromSecureStorageProvider);
    target.invalidate(homeDataProvider);
    target.invalidate(examsCatalogProvider);
    target.invalidate(listeningExerciseTypesProvider);
    target.invalidate(listeningAttemptsProvider);
    target.invalidate(readingExercisePayloadProvider);
    target.invalidate(readingExerciseTypesProvider);
    target.invalidate(readingAttemptsProvider);
    target.invalidate(sprachbausteineExercisePayloadProvider);
    target.invalidate(sprachbausteineExerciseTypesProvider);
    target.invalidate(sprachbausteineAttemptsProvider);
    target.invalidate(writingExerciseTypesProvider);
    target.invalidate(writingExercisePayloadProvider);
    target.invalidate(writingAttemptsProvider);
    target.invalidate(speakingExerciseTypesProvider);
    target.invalidate(speakingAttemptsProvider);
}
} // namespace

void invalidateSessionScopedProviders(ProviderContainer &container)
{
    invalidateAll(container);
}

void invalidateSessionScopedProviders(Ref &ref)
{
    invalidateAll(ref);
}

} // namespace vesk
