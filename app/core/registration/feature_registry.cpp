#include "core/registration/feature_registry.h"

#include "shared/utils/unimplemented_error.h"

namespace vesk {

namespace {

template <typename Entry> void insertRanked(std::map<int, Entry> &list, int rank, Entry entry, const char *what)
{
    if (list.contains(rank)) {
        throw FeatureRegistrationError(
            QStringLiteral("two %1 with rank %2").arg(QLatin1String(what)).arg(rank).toStdString());
    }
    list.emplace(rank, std::move(entry));
}

template <typename Entry> std::vector<Entry> inRankOrder(const std::map<int, Entry> &list)
{
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (const auto &[rank, entry] : list)
        entries.push_back(entry);
    return entries;
}

} // namespace

void FeatureRegistry::page(const QString &pageName)
{
    m_pages.insert(pageName);
}

void FeatureRegistry::route(int rank, RouteDefinition route)
{
    insertRanked(m_routes, rank, std::move(route), "routes");
}

void FeatureRegistry::shellRoute(int branch, int rank, RouteDefinition route)
{
    insertRanked(m_branches[branch], rank, std::move(route), "routes of one shell branch");
}

void FeatureRegistry::redirect(int rank, RouteDefinition route)
{
    insertRanked(m_redirects, rank, std::move(route), "redirect routes");
}

void FeatureRegistry::addBinder(Binder binder)
{
    const int rank = binder.rank;
    insertRanked(m_binders, rank, std::move(binder), "binders");
}

void FeatureRegistry::addOverride(Override replacement)
{
    m_overrides.push_back(std::move(replacement));
}

void FeatureRegistry::tag(const ProviderTag &tag, const ProviderBase &provider)
{
    m_taggings.push_back({&tag, &provider, nullptr});
}

void FeatureRegistry::tag(const ProviderTag &tag, const FamilyBase &family)
{
    m_taggings.push_back({&tag, nullptr, &family});
}

void FeatureRegistry::onSessionChange(std::function<void()> action)
{
    m_sessionChangeActions.push_back(std::move(action));
}

void FeatureRegistry::keepDeliveredSubmissions(const QString &module, DeliveredSubmissionKeeper keeper)
{
    if (m_keepers.contains(module)) {
        throw FeatureRegistrationError(
            QStringLiteral("two keepers of delivered %1 submissions").arg(module).toStdString());
    }
    m_keepers.insert(module, std::move(keeper));
}

void FeatureRegistry::wipeStep(int rank, const QString &name, std::function<void(platform::PreferencesPlugin &)> step)
{
    insertRanked(m_wipeSteps, rank, WipeStep{rank, name, std::move(step), {}}, "wipe steps");
}

void FeatureRegistry::unsentWorkWipeStep(
    int rank, const QString &name, std::function<void(platform::PreferencesPlugin &)> step)
{
    insertRanked(m_wipeSteps, rank, WipeStep{rank, name, std::move(step), {}, true}, "wipe steps");
}

void FeatureRegistry::asyncWipeStep(
    int rank, const QString &name, std::function<QCoro::Task<void>(platform::PreferencesPlugin &)> step)
{
    insertRanked(m_wipeSteps, rank, WipeStep{rank, name, {}, std::move(step)}, "wipe steps");
}

std::vector<RouteDefinition> FeatureRegistry::routes() const
{
    return inRankOrder(m_routes);
}

std::vector<ShellBranch> FeatureRegistry::shellBranches() const
{
    std::vector<ShellBranch> branches;
    for (const auto &[rank, routes] : m_branches)
        branches.push_back(ShellBranch{{}, inRankOrder(routes)});
    return branches;
}

std::vector<RouteDefinition> FeatureRegistry::redirects() const
{
    return inRankOrder(m_redirects);
}

std::vector<FeatureRegistry::Binder> FeatureRegistry::binders() const
{
    return inRankOrder(m_binders);
}

std::vector<FeatureRegistry::WipeStep> FeatureRegistry::wipeSteps() const
{
    return inRankOrder(m_wipeSteps);
}

void FeatureRegistry::applyTags(ProviderContainer &container) const
{
    for (const auto &tagging : m_taggings) {
        if (tagging.provider)
            container.tag(*tagging.tag, *tagging.provider);
        else
            container.tag(*tagging.tag, *tagging.family);
    }
}

const Provider<std::shared_ptr<const FeatureRegistry>> featuresProvider{"features",
    [](Ref &) -> std::shared_ptr<const FeatureRegistry> {
        throw UnimplementedError("The registered features must be overridden at the root scope in main.");
    },
    {}};

} // namespace vesk
