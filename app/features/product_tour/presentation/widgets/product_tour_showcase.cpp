/*
 * Connects the items that pages mark with the overlay that highlights them, and both with the
 * tour's state. Targets put their entries in one process-wide registry; the view holds an ordered
 * key list and looks up its current key at each read, so a target may appear after the list has
 * started. The watch keeps a copy of the coordinator's state and passes changes on to its
 * subclasses. The starter hands its keys to the registered view when the step's route is its own;
 * its starts are queued to the event loop and their conditions are tested only then.
 */
#include "features/product_tour/presentation/widgets/product_tour_showcase.h"

#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"
#include "features/product_tour/utils/product_tour_steps.h"

#include <QTimer>

namespace vesk {

namespace {

QPointer<ProductTourShowcaseView> &registeredView()
{
    static QPointer<ProductTourShowcaseView> view;
    return view;
}

} // namespace

bool productTourRestarted(const std::optional<ProductTourState> &previous, const ProductTourState &next)
{
    // Inactive to step 0 and step 3 to step 0 both count as restarts; step 2 to step 3 does not,
    // nor does a first state without a previous one.
    return next.isActive && previous && (!previous->isActive || next.stepIndex < previous->stepIndex);
}

// --- targets

ProductTourShowcaseTargets &ProductTourShowcaseTargets::instance()
{
    static ProductTourShowcaseTargets targets;
    return targets;
}

void ProductTourShowcaseTargets::put(const QString &key, const ProductTourShowcaseTargetEntry &entry)
{
    m_entries.insert(key, entry);
    Q_EMIT changed(key);
}

void ProductTourShowcaseTargets::remove(const QString &key, const QQuickItem *item)
{
    const auto found = m_entries.constFind(key);
    // When a rebuilt page has put its new item under the key, the old page's late removal must not
    // take it away. An entry whose item is already destroyed protects nothing, so any caller may
    // remove it.
    if (found == m_entries.cend() || (found->item && found->item != item))
        return;
    m_entries.erase(found);
    Q_EMIT changed(key);
}

std::optional<ProductTourShowcaseTargetEntry> ProductTourShowcaseTargets::find(const QString &key) const
{
    const auto found = m_entries.constFind(key);
    // The entry can outlive its item, as the QPointer only turns null; such a key counts as having
    // no target.
    if (found == m_entries.cend() || !found->item)
        return std::nullopt;
    return *found;
}

ProductTourShowcaseTarget::ProductTourShowcaseTarget(QObject *parent)
    : QObject(parent)
{
}

ProductTourShowcaseTarget::~ProductTourShowcaseTarget()
{
    withdraw();
}

void ProductTourShowcaseTarget::componentComplete()
{
    // QML assigns the properties one by one before this point; until then publish() does nothing,
    // so no half-filled entry reaches the registry.
    m_complete = true;
    publish();
}

void ProductTourShowcaseTarget::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::setTitle(const QString &title)
{
    if (m_entry.title == title)
        return;
    m_entry.title = title;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::setDescription(const QString &description)
{
    if (m_entry.description == description)
        return;
    m_entry.description = description;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::setTooltipPosition(int position)
{
    if (m_entry.tooltipPosition == position)
        return;
    m_entry.tooltipPosition = position;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::setScrollIntoView(bool scroll)
{
    if (m_entry.scrollIntoView == scroll)
        return;
    m_entry.scrollIntoView = scroll;
    publish();
    Q_EMIT changed();
}

void ProductTourShowcaseTarget::publish()
{
    if (!m_complete)
        return;
    // The old registration goes first, under the key and item it was made with, so a changed key
    // leaves no stale entry and a target turned inactive ends up unregistered. A change to a
    // published target therefore emits the registry's signal twice, for the removal and for the
    // new entry.
    withdraw();
    if (!m_active || m_key.isEmpty() || !m_item)
        return;
    m_entry.item = m_item;
    m_registeredKey = m_key;
    ProductTourShowcaseTargets::instance().put(m_key, m_entry);
}

void ProductTourShowcaseTarget::withdraw()
{
    if (m_registeredKey.isEmpty())
        return;
    // m_entry.item is still the item that was registered: setItem() changes only m_item, and
    // publish() copies it over after this withdrawal. With m_item here, the registry would see a
    // different item and keep the old entry.
    ProductTourShowcaseTargets::instance().remove(m_registeredKey, m_entry.item);
    m_registeredKey.clear();
}

// --- the overlay's controller

ProductTourShowcaseView::ProductTourShowcaseView(QObject *parent)
    : QObject(parent)
{
    connect(&ProductTourShowcaseTargets::instance(), &ProductTourShowcaseTargets::changed, this,
        [this](const QString &key) {
            // Changes to other keys are ignored, since the overlay shows only the active one.
            if (isRunning() && key == activeKey())
                Q_EMIT targetChanged();
        });
}

ProductTourShowcaseView::~ProductTourShowcaseView()
{
    unregisterController();
}

ProductTourShowcaseView *ProductTourShowcaseView::registered()
{
    return registeredView();
}

void ProductTourShowcaseView::registerController(Callback onComplete, Callback onDismiss)
{
    m_onComplete = std::move(onComplete);
    m_onDismiss = std::move(onDismiss);
    registeredView() = this;
}

void ProductTourShowcaseView::unregisterController()
{
    m_onComplete = {};
    m_onDismiss = {};
    // Another view may have registered since; its registration must survive when this one goes.
    if (registeredView() == this)
        registeredView() = nullptr;
}

std::optional<ProductTourShowcaseTargetEntry> ProductTourShowcaseView::activeEntry() const
{
    if (!isRunning())
        return std::nullopt;
    return ProductTourShowcaseTargets::instance().find(activeKey());
}

QQuickItem *ProductTourShowcaseView::activeItem() const
{
    const auto entry = activeEntry();
    return entry ? entry->item.data() : nullptr;
}

QString ProductTourShowcaseView::activeTitle() const
{
    const auto entry = activeEntry();
    return entry ? entry->title : QString();
}

QString ProductTourShowcaseView::activeDescription() const
{
    const auto entry = activeEntry();
    return entry ? entry->description : QString();
}

int ProductTourShowcaseView::tooltipPosition() const
{
    const auto entry = activeEntry();
    return entry ? entry->tooltipPosition : int(ProductTourShowcaseTooltipPosition::Auto);
}

bool ProductTourShowcaseView::scrollIntoView() const
{
    const auto entry = activeEntry();
    return entry && entry->scrollIntoView;
}

void ProductTourShowcaseView::start(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    m_keys = keys;
    m_index = 0;
    m_withoutTarget = false;
    Q_EMIT activeChanged();
    Q_EMIT targetChanged();
}

void ProductTourShowcaseView::startWithoutTarget(const QString &key)
{
    start({key});
    m_withoutTarget = true;
}

void ProductTourShowcaseView::next()
{
    if (!isRunning())
        return;
    // With two keys the index goes from 0 to 1, then reaches 2, which equals the list's size, and
    // the view falls back to the empty list and index -1. Both signals go out before the callback,
    // so the overlay has already moved on when the tour reacts.
    ++m_index;
    if (m_index >= m_keys.size()) {
        m_keys.clear();
        m_index = -1;
    }
    Q_EMIT activeChanged();
    Q_EMIT targetChanged();
    // A copy: the callback may unregister this view (the tour's end leaves the shell).
    if (const Callback complete = m_onComplete)
        complete();
}

void ProductTourShowcaseView::dismiss()
{
    // The list is emptied before the callback, so a clear() that the callback sets off finds
    // nothing running and emits nothing. The callback runs even if no list was running.
    clear();
    if (const Callback dismissed = m_onDismiss)
        dismissed();
}

void ProductTourShowcaseView::clear()
{
    if (!isRunning())
        return;
    m_keys.clear();
    m_index = -1;
    Q_EMIT activeChanged();
    Q_EMIT targetChanged();
}

// --- the tour's state for QML

ProductTourStateWatch::ProductTourStateWatch(QObject *parent)
    : QObject(parent)
{
}

ProviderContainer *ProductTourStateWatch::container() const
{
    return m_container ? m_container : appContainer();
}

void ProductTourStateWatch::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    // The current state is read here because the listener below serves later changes; the signal
    // at the end tells QML about this first value.
    m_state = owner->read(productTourCoordinatorProvider);
    m_subscription.emplace(owner->listen(
        productTourCoordinatorProvider, [this](const ProductTourState &previous, const ProductTourState &next) {
            // The copy is replaced before the signal and the hook, so bindings and subclasses that
            // read isActive() or stepRouteName() get the new step.
            m_state = next;
            Q_EMIT stateChanged();
            tourChanged(previous, next);
        }));
    Q_EMIT stateChanged();
}

int ProductTourStateWatch::stepCount() const
{
    return productTourStepCount;
}

QString ProductTourStateWatch::stepRouteName() const
{
    // The range check keeps at() within the step list; outside it the route name is empty, as for
    // an inactive tour.
    if (!m_state.isActive || m_state.stepIndex < 0 || m_state.stepIndex >= productTourStepCount)
        return {};
    return productTourSteps().at(m_state.stepIndex).routeName;
}

void ProductTourStateWatch::tourChanged(const ProductTourState &, const ProductTourState &) { }

// --- the starter

ProductTourShowcaseStarter::ProductTourShowcaseStarter(QObject *parent)
    : ProductTourStateWatch(parent)
{
}

void ProductTourShowcaseStarter::componentComplete()
{
    ProductTourStateWatch::componentComplete();
    // The tour may already be on this page's step when the page is built, and then no state change
    // would come to trigger the start.
    startAfterFrame(false);
}

void ProductTourShowcaseStarter::setRouteName(const QString &name)
{
    if (m_routeName == name)
        return;
    m_routeName = name;
    Q_EMIT startChanged();
    startAfterFrame(false);
}

void ProductTourShowcaseStarter::setShowcaseKeys(const QStringList &keys)
{
    if (m_keys == keys)
        return;
    m_keys = keys;
    Q_EMIT startChanged();
    startAfterFrame(false);
}

void ProductTourShowcaseStarter::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT startChanged();
    startAfterFrame(false);
}

void ProductTourShowcaseStarter::tourChanged(const ProductTourState &previous, const ProductTourState &next)
{
    // An ended tour starts nothing here; clearing the overlay is left to whoever controls the
    // view.
    if (next.isActive)
        startAfterFrame(productTourRestarted(previous, next));
}

void ProductTourShowcaseStarter::startAfterFrame(bool forceRestart)
{
    // The targets of the step's page are laid out by then.
    QTimer::singleShot(0, this, [this, forceRestart] { maybeStart(forceRestart); });
}

bool ProductTourShowcaseStarter::maybeStart(bool forceRestart)
{
    // Tested when the timer fires, not when it was queued: by then the tour may have ended or
    // moved to another route, or the page may have become not ready. Several queued starts do no
    // harm, as without forceRestart the later ones find the list running.
    if (m_keys.isEmpty() || !m_ready || !isActive() || stepRouteName() != m_routeName)
        return false;
    ProductTourShowcaseView *view = ProductTourShowcaseView::registered();
    if (!view || (view->isRunning() && !view->isWithoutTarget() && !forceRestart))
        return false;
    view->start(m_keys);
    return true;
}

} // namespace vesk
