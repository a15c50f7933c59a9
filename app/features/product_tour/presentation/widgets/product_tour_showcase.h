#pragma once

// The tour's overlay on the C++ side: the targets the pages mark, the overlay's controller (which
// target is highlighted, advance, dismiss) and the starter that puts a page's targets on it when
// the tour's current step is that page's. The overlay item itself (ProductTourShowcaseOverlay)
// only draws what the controller says.

#include "core/providers/provider_container.h"
#include "features/product_tour/domain/entities/product_tour_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vesk {

namespace ProductTourShowcaseTooltipPosition {
Q_NAMESPACE
QML_ELEMENT
enum Position {
    Auto, // below the target when it fits, else above
    Above,
    Below,
};
Q_ENUM_NS(Position)
} // namespace ProductTourShowcaseTooltipPosition

// One marked target, as a page registers it while the tour runs.
struct ProductTourShowcaseTargetEntry {
    QPointer<QQuickItem> item;
    QString title;
    QString description;
    int tooltipPosition = ProductTourShowcaseTooltipPosition::Auto;
    bool scrollIntoView = false;
};

// The targets on screen, by key, for the whole process: a page's targets and the overlay live in
// different parts of the item tree. A later registration of a key replaces the earlier one (a page
// rebuilt); an unregistration removes the key only for the item that holds it.
class ProductTourShowcaseTargets : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ProductTourShowcaseTargets &instance();

    void put(const QString &key, const ProductTourShowcaseTargetEntry &entry);
    void remove(const QString &key, const QQuickItem *item);
    [[nodiscard]] std::optional<ProductTourShowcaseTargetEntry> find(const QString &key) const;

Q_SIGNALS:
    void changed(const QString &key);

private:
    QHash<QString, ProductTourShowcaseTargetEntry> m_entries;
};

// Marks an item as a tour target under `key` while `active` is true; inactive, it marks nothing.
class ProductTourShowcaseTarget : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY changed)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY changed)
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(int tooltipPosition READ tooltipPosition WRITE setTooltipPosition NOTIFY changed)
    Q_PROPERTY(bool scrollIntoView READ scrollIntoView WRITE setScrollIntoView NOTIFY changed)

public:
    explicit ProductTourShowcaseTarget(QObject *parent = nullptr);
    ~ProductTourShowcaseTarget() override;

    void classBegin() override { }
    void componentComplete() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QString key() const { return m_key; }
    void setKey(const QString &key);
    [[nodiscard]] QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    [[nodiscard]] QString title() const { return m_entry.title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString description() const { return m_entry.description; }
    void setDescription(const QString &description);
    [[nodiscard]] int tooltipPosition() const { return m_entry.tooltipPosition; }
    void setTooltipPosition(int position);
    [[nodiscard]] bool scrollIntoView() const { return m_entry.scrollIntoView; }
    void setScrollIntoView(bool scroll);

Q_SIGNALS:
    void changed();

private:
    void publish();
    void withdraw();

    bool m_complete = false;
    bool m_active = false;
    QString m_key;
    QPointer<QQuickItem> m_item;
    QString m_registeredKey;
    ProductTourShowcaseTargetEntry m_entry;
};

// The overlay's controller: an ordered list of target keys and the one highlighted. The host
// registers itself for completions (one per target advanced past) and the dismissal; the one
// registered last is the one the pages' starters use.
class ProductTourShowcaseView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ isRunning NOTIFY activeChanged)
    Q_PROPERTY(QString activeKey READ activeKey NOTIFY activeChanged)
    // The highlighted target's item, title and description; empty while its key has no target
    // on screen (the overlay then shows the tooltip on its own, so the tour can still go on).
    Q_PROPERTY(QQuickItem *activeItem READ activeItem NOTIFY targetChanged)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY targetChanged)
    Q_PROPERTY(QString activeDescription READ activeDescription NOTIFY targetChanged)
    Q_PROPERTY(int tooltipPosition READ tooltipPosition NOTIFY targetChanged)
    Q_PROPERTY(bool scrollIntoView READ scrollIntoView NOTIFY targetChanged)

public:
    using Callback = std::function<void()>;

    explicit ProductTourShowcaseView(QObject *parent = nullptr);
    ~ProductTourShowcaseView() override;

    // The view a host registered last and has not unregistered.
    [[nodiscard]] static ProductTourShowcaseView *registered();
    void registerController(Callback onComplete, Callback onDismiss);
    void unregisterController();

    [[nodiscard]] bool isRunning() const { return m_index >= 0 && m_index < m_keys.size(); }
    [[nodiscard]] QString activeKey() const { return isRunning() ? m_keys.at(m_index) : QString(); }
    [[nodiscard]] QQuickItem *activeItem() const;
    [[nodiscard]] QString activeTitle() const;
    [[nodiscard]] QString activeDescription() const;
    [[nodiscard]] int tooltipPosition() const;
    [[nodiscard]] bool scrollIntoView() const;

    // Highlights the first of `keys` (replacing a running list); an empty list changes nothing.
    Q_INVOKABLE void start(const QStringList &keys);
    // Shows a step whose page put nothing on the overlay: a page's own start replaces it.
    void startWithoutTarget(const QString &key);
    [[nodiscard]] bool isWithoutTarget() const { return isRunning() && m_withoutTarget; }
    // Completes the highlighted target: the next one is highlighted (or none after the last),
    // then the completion callback runs.
    Q_INVOKABLE void next();
    // Ends the list; the dismissal callback runs.
    Q_INVOKABLE void dismiss();
    // Ends the list without a callback (the tour ended elsewhere).
    void clear();

Q_SIGNALS:
    void activeChanged();
    void targetChanged();

private:
    [[nodiscard]] std::optional<ProductTourShowcaseTargetEntry> activeEntry() const;

    QStringList m_keys;
    int m_index = -1;
    bool m_withoutTarget = false;
    Callback m_onComplete;
    Callback m_onDismiss;
};

// The tour's state for QML: whether it runs and its step.
class ProductTourStateWatch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive NOTIFY stateChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stateChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    // The route name of the current step; empty while the tour does not run.
    Q_PROPERTY(QString stepRouteName READ stepRouteName NOTIFY stateChanged)

public:
    explicit ProductTourStateWatch(QObject *parent = nullptr);

    void classBegin() override { }
    void componentComplete() override;

    // Tests give their own; the app's container otherwise.
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] bool isActive() const { return m_state.isActive; }
    [[nodiscard]] int stepIndex() const { return m_state.stepIndex; }
    [[nodiscard]] int stepCount() const;
    [[nodiscard]] QString stepRouteName() const;

Q_SIGNALS:
    void stateChanged();

protected:
    [[nodiscard]] ProviderContainer *container() const;
    // After the state moved from `previous` to `next`; the property has changed already.
    virtual void tourChanged(const ProductTourState &previous, const ProductTourState &next);

private:
    ProviderContainer *m_container = nullptr;
    ProductTourState m_state;
    std::optional<ProviderSubscription> m_subscription;
};

// Wraps a page: when the tour's current step is the page's route, it puts the page's targets on
// the overlay once (again on a restart of the tour), after the frame in which they are laid out.
// A page rebuilt during its own step does not restart a running overlay.
class ProductTourShowcaseStarter : public vesk::ProductTourStateWatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString routeName READ routeName WRITE setRouteName NOTIFY startChanged)
    // The page's target keys in order; empty while the tour does not run.
    Q_PROPERTY(QStringList showcaseKeys READ showcaseKeys WRITE setShowcaseKeys NOTIFY startChanged)
    // A page whose targets appear later (home's entrance) holds the start until they are there.
    Q_PROPERTY(bool ready READ isReady WRITE setReady NOTIFY startChanged)

public:
    explicit ProductTourShowcaseStarter(QObject *parent = nullptr);

    void componentComplete() override;

    [[nodiscard]] QString routeName() const { return m_routeName; }
    void setRouteName(const QString &name);
    [[nodiscard]] QStringList showcaseKeys() const { return m_keys; }
    void setShowcaseKeys(const QStringList &keys);
    [[nodiscard]] bool isReady() const { return m_ready; }
    void setReady(bool ready);

    // Starts the overlay on the keys when the current step is this page's and the overlay shows
    // nothing, or always with `forceRestart`. True when it started.
    bool maybeStart(bool forceRestart = false);

Q_SIGNALS:
    void startChanged();

protected:
    void tourChanged(const ProductTourState &previous, const ProductTourState &next) override;

private:
    void startAfterFrame(bool forceRestart);

    QString m_routeName;
    QStringList m_keys;
    bool m_ready = true;
};

// Whether `next` restarts the tour after `previous`: it runs again from an ended tour, or at an
// earlier step (a replay).
[[nodiscard]] bool productTourRestarted(const std::optional<ProductTourState> &previous, const ProductTourState &next);

} // namespace vesk
