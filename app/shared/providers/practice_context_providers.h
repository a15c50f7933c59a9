#pragma once

#include "core/providers/providers.h"
#include "core/storage/practice_storage_bucket.h"

namespace vesk {

class Router;

// Whether the learner works inside the exam catalogue ("/exams") or on the module pages.
// It starts as `module`.
class PracticeContextNotifier : public Notifier<PracticeContext> {
public:
    PracticeContextNotifier()
        : Notifier<PracticeContext>(PracticeContext::module)
    {
    }
    // Listeners hear nothing when the context does not change.
    void setContext(PracticeContext context) { setState(context); }
};

extern const NotifierProvider<PracticeContextNotifier> practiceContextProvider;

// Everything built on the attempt histories of the active context (the catalogue, the Teil cards
// and the histories of the modules): the features tag their providers with it.
extern const ProviderTag practiceContextScope;

// Keeps the practice context in step with the router's location, and reloads every provider
// tagged practiceContextScope when the context changes. Watched by the root for the life of the
// application.
extern const Provider<bool> practiceContextRouteBinderProvider;

// The bucket of the account mode in the current practice context: the module repositories'
// attempts stores read it at each operation.
extern const Provider<PracticeStorageBucket> activePracticeStorageBucketProvider;
// The bucket of the account mode in the module context, whatever the route.
extern const Provider<PracticeStorageBucket> modulePracticeStorageBucketProvider;

// True for "/exams" and every path under "/exams/".
[[nodiscard]] bool isExamsPath(const QString &path);
// The path of the router's current location; "/home" while it has none yet.
[[nodiscard]] QString practiceRouterPath(const Router &router);

} // namespace vesk
