/*
 * Turns the loaded exam catalogue and the learner's choices into the lists, chips and labels the
 * exams page binds to. Data enters through take(), called by the provider listener and once
 * directly from componentComplete(); choices enter through methods that copy m_state, edit the
 * copy and hand it to change(). Both rerun recompute() to rebuild m_filtered and m_groups, then
 * emit changed(), and groupsChanged() only when the sections differ. retry() and followLocation()
 * merely invalidate the provider; the new result comes back through the listener.
 */
#include "features/exams/presentation/exams_page_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/domain/exams_providers.h"
#include "features/exams/presentation/exams_ui_labels.h"
#include "features/exams/utils/exam_catalog.h"
#include "shared/widgets/vk_layout.h"

#include <QVariantMap>

#include <utility>

namespace vesk {

namespace {

const QString valueKey = QStringLiteral("value");
const QString labelKey = QStringLiteral("label");
const QString selectedKey = QStringLiteral("selected");

QVariantMap chip(const QString &value, const TextKey &label, bool selected)
{
    return {{valueKey, value}, {labelKey, QVariant::fromValue(label)}, {selectedKey, selected}};
}

TextKey allLabel()
{
    return TextKey(QT_TRID_NOOP("examsFilterAll"));
}

} // namespace

ExamsPageController::ExamsPageController(QObject *parent)
    : QObject(parent)
{
}

ExamsPageController::~ExamsPageController() = default;

// Looked up at each call, and may be null, so callers check it before use. A container set after
// componentComplete() would not move the subscription made there.
ProviderContainer *ExamsPageController::container() const
{
    return m_container ? m_container : appContainer();
}

void ExamsPageController::componentComplete()
{
    // Without a container the page stays in its initial loading state, and the router is not
    // watched either.
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // Listening starts before the first read, so a result that arrives in between is not missed.
    // Taking the same value twice does no harm: the groups come out equal and groupsChanged()
    // stays silent.
    m_subscription.emplace(owner->listen(
        examsCatalogProvider, [this](const auto &, const AsyncValue<QList<ExamCatalogItem>> &next) { take(next); }));
    take(owner->read(examsCatalogProvider));
    if (Router *router = rootNavigator().router()) {
        // The starting path gives the first location change something to be compared with.
        m_path = router->currentState().path;
        m_location = router->addLocationListener([this](const RouterState &state) { followLocation(state); });
    }
}

void ExamsPageController::followLocation(const RouterState &state)
{
    // m_path moves on with every location, also those that fail the test below, or the next call
    // would compare with a stale path. Going from "/exams/a/b/result" to "/exams" passes; coming
    // from "/exams" itself or from "/exams-x" does not, because of the added slash.
    const QString previous = std::exchange(m_path, state.path);
    const QString list = QStringLiteral("/exams");
    // Entering "/exams" from elsewhere reloads it already (the practice context changes).
    if (state.path == list && previous.startsWith(list + QLatin1Char('/'))) {
        if (ProviderContainer *owner = container())
            owner->invalidate(examsCatalogProvider);
    }
}

// While a reload runs, the kept catalogue makes loading() false although m_loading is true. Once a
// load ends without a value, dropping the catalogue is what lets hasError() become true.
void ExamsPageController::take(const AsyncValue<QList<ExamCatalogItem>> &value)
{
    m_loading = value.isLoading();
    m_failed = value.hasError();
    // A reload keeps the list on screen until the new one arrives; a failed load shows its error.
    if (value.hasValue())
        m_catalog = value.value();
    else if (!m_loading)
        m_catalog.reset();
    const bool groupsMoved = recompute();
    // Sent even when the groups stayed equal, because the loading and error flags may have moved.
    Q_EMIT changed();
    if (groupsMoved)
        Q_EMIT groupsChanged();
}

// Choices reach m_state only through here. An equal state returns early, so a control that writes
// its own value back causes no signals.
void ExamsPageController::change(const ExamsPageState &next)
{
    if (next == m_state)
        return;
    // Compared before m_state is overwritten. Opening a section leaves m_groups equal, so
    // recompute() returns false, yet groupList() carries the "expanded" flag and has to be read
    // again.
    const bool expandedMoved = next.expandedModules != m_state.expandedModules;
    m_state = next;
    const bool groupsMoved = recompute();
    Q_EMIT changed();
    if (groupsMoved || expandedMoved)
        Q_EMIT groupsChanged();
}

bool ExamsPageController::recompute()
{
    QList<ExamModuleGroup> groups;
    if (m_catalog) {
        m_filtered = filterExamItems(
            *m_catalog, m_state.moduleFilter, m_state.query, m_state.sort, m_state.sourceFilter, m_state.statusFilter);
        groups = groupExamItemsByModule(m_filtered);
    } else {
        m_filtered.clear();
    }
    // The result speaks for the groups only; m_filtered has been replaced by now either way.
    // Without a catalogue the new groups are empty, so this is true only if sections existed
    // before.
    if (groups == m_groups)
        return false;
    m_groups = std::move(groups);
    return true;
}

void ExamsPageController::setWindowWidth(double width)
{
    if (width == m_windowWidth)
        return;
    // The width decides desktop() and panelVisible() but not the filtering, so recompute() is not
    // needed.
    m_windowWidth = width;
    Q_EMIT changed();
}

bool ExamsPageController::desktop() const
{
    return VkLayout::isDesktop(m_windowWidth);
}

void ExamsPageController::setQuery(const QString &query)
{
    ExamsPageState next = m_state;
    next.query = query;
    change(next);
}

QString ExamsPageController::sortName() const
{
    return examSortName(m_state.sort);
}

void ExamsPageController::setSortName(const QString &name)
{
    // An unknown name leaves the current sort in place, unlike selectStatus() and selectSource(),
    // where it clears the filter.
    if (const auto sort = examSortFromName(name))
        setSort(*sort);
}

void ExamsPageController::setSort(ExamSort sort)
{
    ExamsPageState next = m_state;
    next.sort = sort;
    change(next);
}

QVariantList ExamsPageController::sortOptions()
{
    QVariantList options;
    for (const ExamSort sort : {ExamSort::recent, ExamSort::name, ExamSort::score, ExamSort::todo})
        options.append(QVariantMap{
            {valueKey, examSortName(sort)}, {labelKey, QVariant::fromValue(ExamsUiLabels::sortLabel(sort))}});
    return options;
}

QVariantList ExamsPageController::moduleChips() const
{
    // An empty filter compares unequal to every key, so exactly one of All and the module chips is
    // selected as long as the filter is one of the listed keys.
    QVariantList chips{chip(QString(), allLabel(), !m_state.moduleFilter)};
    for (const QString &moduleKey : examCatalogModuleOrder())
        chips.append(chip(moduleKey, ExamsUiLabels::moduleName(moduleKey), m_state.moduleFilter == moduleKey));
    return chips;
}

QVariantList ExamsPageController::statusChips() const
{
    QVariantList chips{chip(QString(), allLabel(), !m_state.statusFilter)};
    for (const ExamItemStatus status :
        {ExamItemStatus::neverOpened, ExamItemStatus::inProgress, ExamItemStatus::completed})
        chips.append(
            chip(examItemStatusName(status), ExamsUiLabels::statusLabel(status), m_state.statusFilter == status));
    return chips;
}

QVariantList ExamsPageController::sourceChips() const
{
    QVariantList chips{chip(QString(), allLabel(), !m_state.sourceFilter)};
    for (const ExamItemSource source : {ExamItemSource::officialVesk, ExamItemSource::kolvani})
        chips.append(
            chip(examItemSourceName(source), ExamsUiLabels::sourceLabel(source), m_state.sourceFilter == source));
    return chips;
}

bool ExamsPageController::filtersActive() const
{
    // A query of blanks does not count as active, though clearShown() still offers to clear it. A
    // sort other than recent does count, while filterSummary() does not mention it.
    return !m_state.query.trimmed().isEmpty() || m_state.moduleFilter || m_state.statusFilter || m_state.sourceFilter
        || m_state.sort != ExamSort::recent;
}

QList<TextKey> ExamsPageController::filterSummary() const
{
    QList<TextKey> chosen;
    if (m_state.moduleFilter)
        chosen.append(ExamsUiLabels::moduleName(*m_state.moduleFilter));
    if (m_state.statusFilter)
        chosen.append(ExamsUiLabels::statusLabel(*m_state.statusFilter));
    if (m_state.sourceFilter)
        chosen.append(ExamsUiLabels::sourceLabel(*m_state.sourceFilter));

    QList<TextKey> summary{TextKey(QT_TRID_NOOP("examsFilterButton"))};
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        // The first choice follows a dot and later ones a comma. Two choices give five keys:
        // button text, " · ", module, ", ", status.
        summary.append(TextKey::plain(i == 0 ? QStringLiteral(" \u00b7 ") : QStringLiteral(", ")));
        summary.append(chosen.at(i));
    }
    return summary;
}

QVariantList ExamsPageController::filterSummaryKeys() const
{
    return textKeyList(filterSummary());
}

TextKey ExamsPageController::countText() const
{
    const int total = catalogCount();
    const int shown = filteredCount();
    // The equal case also covers an empty catalogue (0 of 0) and filters that happen to match
    // everything; 5 of 12 takes the second text.
    if (shown == total)
        return TextKey(QT_TRID_NOOP("examsCountAll"), {QString::number(total)});
    return TextKey(QT_TRID_NOOP("examsCountFiltered"), {QString::number(shown), QString::number(total)});
}

QVariantList ExamsPageController::groupList() const
{
    QVariantList list;
    for (const ExamModuleGroup &group : m_groups) {
        QVariantList items;
        for (const ExamCatalogItem &item : group.items())
            items.append(QVariant::fromValue(item));
        list.append(QVariantMap{{QStringLiteral("moduleId"), group.moduleId()}, {QStringLiteral("items"), items},
            {QStringLiteral("expanded"), m_state.expandedModules.contains(group.moduleId())}});
    }
    return list;
}

void ExamsPageController::selectModule(const QString &moduleKey)
{
    // The explicit optional selects the other overload; passing the QString on would call this
    // method again. The key is not checked against the known modules.
    selectModule(moduleKey.isEmpty() ? std::nullopt : std::optional<QString>(moduleKey));
}

void ExamsPageController::selectStatus(const QString &statusName)
{
    selectStatus(examItemStatusFromName(statusName));
}

void ExamsPageController::selectSource(const QString &sourceName)
{
    selectSource(examItemSourceFromName(sourceName));
}

void ExamsPageController::selectModule(const std::optional<QString> &moduleKey)
{
    ExamsPageState next = m_state;
    next.moduleFilter = moduleKey;
    change(next);
}

void ExamsPageController::selectStatus(std::optional<ExamItemStatus> status)
{
    ExamsPageState next = m_state;
    next.statusFilter = status;
    change(next);
}

void ExamsPageController::selectSource(std::optional<ExamItemSource> source)
{
    ExamsPageState next = m_state;
    next.sourceFilter = source;
    change(next);
}

void ExamsPageController::togglePanel()
{
    ExamsPageState next = m_state;
    next.filtersPanelOpen = !next.filtersPanelOpen;
    change(next);
}

void ExamsPageController::toggleModule(const QString &moduleKey)
{
    ExamsPageState next = m_state;
    // Appending only when nothing was removed keeps each key at most once. From [a, b], toggling a
    // gives [b], and toggling it again gives [b, a].
    if (!next.expandedModules.removeOne(moduleKey))
        next.expandedModules.append(moduleKey);
    change(next);
}

void ExamsPageController::resetFilters()
{
    // One edited copy means one change() and one changed() for all five fields.
    ExamsPageState next = m_state;
    next.query.clear();
    next.sort = ExamSort::recent;
    next.moduleFilter.reset();
    next.statusFilter.reset();
    next.sourceFilter.reset();
    change(next);
}

void ExamsPageController::retry()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(examsCatalogProvider);
}

void ExamsPageController::open(const QVariant &item)
{
    // A value that holds no catalogue item is ignored.
    if (item.canConvert<ExamCatalogItem>())
        openItem(item.value<ExamCatalogItem>());
}

void ExamsPageController::openItem(const ExamCatalogItem &item)
{
    Router *router = rootNavigator().router();
    if (!router)
        return;
    // The route name and both parameter keys must match those in registerExamsFeature().
    router->pushNamed(QStringLiteral("examsModuleConfig"),
        {{QStringLiteral("module"), item.moduleId}, {QStringLiteral("teilId"), item.teilId}});
}

} // namespace vesk
