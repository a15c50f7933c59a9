#pragma once

// What the features compiled into the app contribute to it. Each feature fills the registry in
// its one registration file (features/<feature>/<feature>_registration.cpp, function
// register<Feature>Feature), called once at start-up from the list the build generates from the
// feature folders. The app reads the result through featuresProvider; nothing central names a
// feature.
//
// Orders that several features share (binders, logout wipe, routes, shell branches) are given as
// ranks: numbers that only order, unique within their list (a clash is a registration error).
// docs/architecture.md lists the ranks in use.

#include "core/providers/providers.h"
#include "core/router/route_definition.h"
#include "core/sync/offline_submit_deliveries.h"
#include "vesk/platform/preferences.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vesk {

class FeatureRegistry {
public:
    struct Binder {
        int rank = 0;
        QString name;
        // Reads the provider and listens to it; the subscription keeps it alive.
        std::function<ProviderSubscription(ProviderContainer &)> activate;
    };
    struct WipeStep {
        int rank = 0;
        QString name;
        // Exactly one of the two is set.
        std::function<void(platform::PreferencesPlugin &)> run;
        std::function<QCoro::Task<void>(platform::PreferencesPlugin &)> runAsync;
        // It removes the learner's unsent work: skipped when a session ends without the learner's choice.
        bool unsentWork = false;
    };
    struct Tagging {
        const ProviderTag *tag = nullptr;
        const ProviderBase *provider = nullptr; // or
        const FamilyBase *family = nullptr;
        [[nodiscard]] QString name() const { return provider ? provider->name() : family->name(); }
    };

    // ---- Pages and routes

    // A page name of the route table whose QML type this feature's module provides (same name).
    // A route whose page nobody registered shows the placeholder page with the page's name.
    void page(const QString &pageName);
    // A full-screen route, matched before the shell.
    void route(int rank, RouteDefinition route);
    // A route of the shell's branch `branch` (a rank among the branches). A branch shows the
    // routes every feature adds to it, in rank order, and starts at the first one's path.
    void shellRoute(int branch, int rank, RouteDefinition route);
    // A redirect-only route, matched after the shell.
    void redirect(int rank, RouteDefinition route);

    // ---- Providers

    // A provider the running app reads at start and keeps alive (listening) until it ends.
    template <typename P> void binder(int rank, const P &provider)
    {
        addBinder({rank, provider.name(), [&provider](ProviderContainer &container) {
                       auto subscription = container.listen(provider, [](const auto &, const auto &) {});
                       (void)container.read(provider);
                       return subscription;
                   }});
    }
    // Replaces a provider in the app's root container (a repository with its implementation).
    void addOverride(Override replacement);
    // Adds a provider (a family: all its members) to a tag of the app container, for example
    // sessionScope: whatever holds the learner's data is dropped at every session change.
    void tag(const ProviderTag &tag, const ProviderBase &provider);
    void tag(const ProviderTag &tag, const FamilyBase &family);
    // State outside the container that a session change must reset; runs before the session's
    // providers are dropped.
    void onSessionChange(std::function<void()> action);

    // ---- The offline queue

    // How `module`'s queued submissions are kept on the device once the queue delivers them (see
    // DeliveredSubmissionKeeper); one keeper per module.
    void keepDeliveredSubmissions(const QString &module, DeliveredSubmissionKeeper keeper);

    // ---- The logout wipe

    // One step of the wipe of the account's local data. The wipe runs every step in rank order;
    // a step that throws is reported and skipped.
    void wipeStep(int rank, const QString &name, std::function<void(platform::PreferencesPlugin &)> step);
    // A step that removes work the learner has not sent yet (the offline queue).
    void unsentWorkWipeStep(int rank, const QString &name, std::function<void(platform::PreferencesPlugin &)> step);
    void asyncWipeStep(
        int rank, const QString &name, std::function<QCoro::Task<void>(platform::PreferencesPlugin &)> step);

    // ---- What the app reads (sorted by rank)

    [[nodiscard]] const QSet<QString> &pages() const { return m_pages; }
    [[nodiscard]] std::vector<RouteDefinition> routes() const;
    [[nodiscard]] std::vector<ShellBranch> shellBranches() const;
    [[nodiscard]] std::vector<RouteDefinition> redirects() const;
    [[nodiscard]] std::vector<Binder> binders() const;
    [[nodiscard]] const std::vector<Override> &overrides() const { return m_overrides; }
    [[nodiscard]] const std::vector<Tagging> &taggings() const { return m_taggings; }
    [[nodiscard]] const std::vector<std::function<void()>> &sessionChangeActions() const
    {
        return m_sessionChangeActions;
    }
    [[nodiscard]] std::vector<WipeStep> wipeSteps() const;
    [[nodiscard]] const DeliveredSubmissionKeepers &deliveredSubmissionKeepers() const { return m_keepers; }

    // Adds the taggings to `container`.
    void applyTags(ProviderContainer &container) const;

private:
    void addBinder(Binder binder);

    QSet<QString> m_pages;
    std::map<int, RouteDefinition> m_routes;
    std::map<int, std::map<int, RouteDefinition>> m_branches;
    std::map<int, RouteDefinition> m_redirects;
    std::map<int, Binder> m_binders;
    std::vector<Override> m_overrides;
    std::vector<Tagging> m_taggings;
    std::vector<std::function<void()>> m_sessionChangeActions;
    std::map<int, WipeStep> m_wipeSteps;
    DeliveredSubmissionKeepers m_keepers;
};

// A registration that cannot be: two entries with the same rank in one list.
class FeatureRegistrationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The registered features of the running app. It has no value of its own: main overrides it with
// the features compiled in, and reading it in a container without that override fails.
extern const Provider<std::shared_ptr<const FeatureRegistry>> featuresProvider;

} // namespace vesk
