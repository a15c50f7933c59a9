#pragma once

// The app's router. The route table is data (route_definition.h); every navigation first awaits the
// redirect guard, then the route-level redirects, then changes the stacks: the root stack (top routes,
// the shell as one page) and one stack per shell branch. The stacks here are the truth; RouterView
// only shows them. When navigations overlap, the last one asked for wins; the others are dropped
// where they wait.

#include "core/router/route_definition.h"
#include "core/router/route_matcher.h"
#include "core/router/router_page.h"
#include "core/router/router_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vesk {

class RootNavigator;
class Router;
class RouterObserver;

struct RouterConfig {
    std::vector<RouteEntry> routes; // top routes, at most one shell, in matching order
    RedirectGuard redirect; // awaited before every match
    int redirectLimit = 5; // more redirects in one navigation show the error page
    QString initialLocation = QStringLiteral("/");
    std::vector<std::shared_ptr<RouterObserver>> observers; // of the root stack
    RootNavigator *navigator = nullptr; // handle through which code outside the pages reaches the router
};

using LocationListener = std::function<void(const RouterState &)>;

// Keeps a location listener registered; moving it moves the registration, destroying it ends it.
class LocationSubscription {
public:
    LocationSubscription() = default;
    LocationSubscription(Router *router, quint64 id);
    LocationSubscription(LocationSubscription &&other) noexcept;
    LocationSubscription &operator=(LocationSubscription &&other) noexcept;
    LocationSubscription(const LocationSubscription &) = delete;
    LocationSubscription &operator=(const LocationSubscription &) = delete;
    ~LocationSubscription();

    void cancel();

private:
    QPointer<Router> m_router;
    quint64 m_id = 0;
};

class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routers are built in C++ from a route table")
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY locationChanged)
    Q_PROPERTY(QVariantList pages READ pageList NOTIFY pagesChanged)
    Q_PROPERTY(vesk::RouterShell *shell READ shell NOTIFY pagesChanged)

public:
    // Throws RouterError for a table that cannot work (duplicate names, two shells). Starts at once
    // at the initial location.
    explicit Router(RouterConfig config, QObject *parent = nullptr);
    ~Router() override;

    // Replaces the location; a location inside the shell selects its branch and sets that branch's
    // stack from the match (nested children become stacked pages).
    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    // An unknown name or a missing path parameter shows the error page.
    Q_INVOKABLE void goNamed(const QString &name, const QVariantMap &pathParameters = {},
        const QVariantMap &queryParameters = {}, const QVariant &extra = {});

    // Puts the location's page on top of the stack it belongs to. `onPopped` gets the result given to
    // pop(), or an invalid QVariant when the page goes otherwise or the push never happens.
    Q_INVOKABLE void push(const QString &location, const QVariant &extra = {});
    void push(const QString &location, const QVariant &extra, PopCallback onPopped);
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &pathParameters = {},
        const QVariantMap &queryParameters = {}, const QVariant &extra = {});
    void pushNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters,
        const QVariant &extra, PopCallback onPopped);
    // Completes with the result the pushed page is popped with. An overload rather than a
    // defaulted `extra`: g++ 12 destroys a defaulted class argument twice inside co_await.
    [[nodiscard]] QCoro::Task<QVariant> pushForResult(const QString &location);
    [[nodiscard]] QCoro::Task<QVariant> pushForResult(const QString &location, const QVariant &extra);
    // Like push, but the new page takes the place of the top page.
    Q_INVOKABLE void pushReplacement(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariantMap &pathParameters = {},
        const QVariantMap &queryParameters = {}, const QVariant &extra = {});

    // Pops the top page of the current branch, else of the root stack. Runs no guard.
    Q_INVOKABLE void pop(const QVariant &result = {});
    Q_INVOKABLE bool canPop() const;
    // Closes this page, wherever it stands: work that ends after the learner went elsewhere (a
    // hidden branch, a page pushed above) closes its own page and never the one shown. Nothing
    // happens when the page is gone or stands on no stack any more; a page with others above it
    // leaves its stack and they stay. The shell and the last page of a stack are not closed.
    Q_INVOKABLE void popPage(vesk::RouterPage *page, const QVariant &result = {});
    // popPage() of the page that holds `object` (a page's item, or an object inside it).
    Q_INVOKABLE void popPageOf(QObject *object, const QVariant &result = {});
    // The page whose view holds `object`; null when no page of a router view holds it.
    [[nodiscard]] static RouterPage *pageOf(const QObject *object);
    // Like pushReplacementNamed, for this page wherever it stands: the new page takes its place
    // in its own stack, and a hidden branch stays hidden. Nothing happens when the page is gone
    // by then, or when the route belongs to another stack.
    void replacePageNamed(RouterPage *page, const QString &name, const QVariantMap &pathParameters,
        const QVariantMap &queryParameters, const QVariant &extra = {});

    // Shows branch `index` with the stack it had; its initial location on the first visit.
    Q_INVOKABLE void goBranch(int index);
    // Sends a branch back to its initial location and drops its stack, at once: a hidden branch is
    // dropped and built again on its next visit, the shown one is rebuilt from its initial location.
    // It returns the branch to its own start, so the guard is not asked.
    Q_INVOKABLE void resetBranch(int index);

    // Throws RouterError for an unknown name or a missing path parameter. Values are percent-encoded;
    // a query value may be a list (repeated key).
    [[nodiscard]] QString namedLocation(
        const QString &name, const QVariantMap &pathParameters = {}, const QVariantMap &queryParameters = {}) const;

    [[nodiscard]] QString currentLocation() const;
    [[nodiscard]] RouterState currentState() const;
    [[nodiscard]] const QList<RouterPage *> &pages() const { return m_rootPages; }
    [[nodiscard]] QList<QObject *> pageObjects() const;
    [[nodiscard]] QVariantList pageList() const; // the same, typed for QML
    [[nodiscard]] RouterShell *shell() const; // null while the shell is not on the root stack
    [[nodiscard]] bool isNavigating() const { return m_pendingNavigations > 0; }

    // The listener gets the new state after every change of the current location.
    [[nodiscard]] LocationSubscription addLocationListener(LocationListener listener);

    // Views showing this router (RouterView); the root navigator is mounted while one does.
    void attachView();
    void detachView();
    [[nodiscard]] bool hasView() const { return m_viewCount > 0; }

Q_SIGNALS:
    void locationChanged();
    void pagesChanged();
    void viewAttachmentChanged();
    // No navigation runs any more (isNavigating() turned false): the last one applied or gave up.
    void navigationsSettled();

private:
    friend class LocationSubscription;
    enum class Kind { Go, Push, PushReplacement, Branch, ReplacePage };
    struct Request {
        Kind kind = Kind::Go;
        QString location;
        QVariant extra;
        PopCallback onPopped;
        int branch = -1;
        QPointer<RouterPage> replacing{}; // ReplacePage: the page whose place the new one takes
    };
    struct PageSpec {
        QString key;
        QString component;
        QVariantMap properties;
        RouterState state;
    };
    struct Change;

    void navigateNamed(Kind kind, const QString &name, const QVariantMap &pathParameters,
        const QVariantMap &queryParameters, const QVariant &extra, PopCallback onPopped);
    void startNavigation(Request request);
    QCoro::Task<> navigate(Request request, quint64 generation);
    void apply(Request &request, const RouteMatch &match, bool redirected);
    void showError(Request &request, const QString &location, const QString &message);

    void applyGo(const RouteMatch &match, const QVariant &extra, Change &change);
    void applyPush(Request &request, const RouteMatch &match, Change &change);
    void applyReplacePage(Request &request, const RouteMatch &match, Change &change);
    void setRoot(const QList<RouterPage *> &pages);
    RouterPage *shellPage() const;
    RouterPage *makeShellPage();

    [[nodiscard]] std::vector<PageSpec> pagesFor(const RouteMatch &match, const QVariant &extra) const;
    [[nodiscard]] RouterState stateFor(const RouteMatch &match, const MatchedRoute &route, const QVariant &extra) const;
    RouterPage *makePage(const PageSpec &spec);
    QList<RouterPage *> reconcile(
        const QList<RouterPage *> &current, const std::vector<PageSpec> &specs, Change &change);
    void retire(RouterPage *page, const QVariant &result, Change &change);
    void commit(Change &change);
    void notifyObservers(const QList<RouterPage *> &before, const QList<RouterPage *> &after);
    void removeListener(quint64 id);

    RouterConfig m_config;
    const ShellRoute *m_shellRoute = nullptr;
    QHash<QString, QString> m_namedPaths;
    QList<RouterPage *> m_rootPages;
    std::map<quint64, LocationListener> m_listeners;
    quint64 m_nextListenerId = 1;
    quint64 m_generation = 0;
    quint64 m_pushCount = 0;
    int m_pendingNavigations = 0;
    int m_viewCount = 0;
};

} // namespace vesk
