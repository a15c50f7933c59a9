#include "core/router/router.h"

#include "core/router/root_navigator.h"
#include "core/router/router_observer.h"

#include <QDebug>
#include <QMetaProperty>

#include <coroutine>

namespace vesk {

namespace {

const QString &errorPageComponent()
{
    static const QString url = QStringLiteral("qrc:/qt/qml/Vesk/Core/router/RouterErrorPage.qml");
    return url;
}

// Waits for a pushed page's result; the callback may come before or after the await.
struct PopResult {
    bool done = false;
    QVariant value;
    std::coroutine_handle<> waiting;

    void complete(const QVariant &result)
    {
        done = true;
        value = result;
        if (auto handle = std::exchange(waiting, {}))
            handle.resume();
    }
};

// Has a constructor on purpose: g++ 12 destroys an aggregate-initialised temporary in a
// co_await expression twice.
struct PopAwaitable {
    explicit PopAwaitable(std::shared_ptr<PopResult> awaited)
        : result(std::move(awaited))
    {
    }
    std::shared_ptr<PopResult> result;

    bool await_ready() const noexcept { return result->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { result->waiting = handle; }
    QVariant await_resume() const { return result->value; }
};

void completeUnused(PopCallback &callback)
{
    if (auto unused = std::exchange(callback, {}))
        unused(QVariant());
}

QStringList queryValues(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList values;
        for (const QVariant &item : value.toList())
            values << item.toString();
        return values;
    }
    return {value.toString()};
}

} // namespace

// What one change of the stacks did, reported when it is complete.
struct Router::Change {
    QList<RouterPage *> rootBefore;
    QString locationBefore;
    QList<RouterPage *> retired;
    std::vector<std::pair<PopCallback, QVariant>> completions;
};

LocationSubscription::LocationSubscription(Router *router, quint64 id)
    : m_router(router)
    , m_id(id)
{
}

LocationSubscription::LocationSubscription(LocationSubscription &&other) noexcept
    : m_router(std::exchange(other.m_router, nullptr))
    , m_id(std::exchange(other.m_id, 0))
{
}

LocationSubscription &LocationSubscription::operator=(LocationSubscription &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_router = std::exchange(other.m_router, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

LocationSubscription::~LocationSubscription()
{
    cancel();
}

void LocationSubscription::cancel()
{
    if (m_router)
        m_router->removeListener(m_id);
    m_router = nullptr;
    m_id = 0;
}

Router::Router(RouterConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    for (const RouteEntry &entry : m_config.routes) {
        if (const auto *shell = std::get_if<ShellRoute>(&entry)) {
            if (m_shellRoute)
                throw RouterError("a router holds at most one shell");
            m_shellRoute = shell;
        }
    }
    m_namedPaths = collectRouteNames(m_config.routes);
    if (m_config.navigator)
        m_config.navigator->attach(this);
    go(m_config.initialLocation);
}

Router::~Router() = default;

void Router::go(const QString &location, const QVariant &extra)
{
    startNavigation({Kind::Go, location, extra, {}});
}

void Router::goNamed(
    const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters, const QVariant &extra)
{
    navigateNamed(Kind::Go, name, pathParameters, queryParameters, extra, {});
}

void Router::push(const QString &location, const QVariant &extra)
{
    push(location, extra, {});
}

void Router::push(const QString &location, const QVariant &extra, PopCallback onPopped)
{
    startNavigation({Kind::Push, location, extra, std::move(onPopped)});
}

void Router::pushNamed(
    const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters, const QVariant &extra)
{
    navigateNamed(Kind::Push, name, pathParameters, queryParameters, extra, {});
}

void Router::pushNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters,
    const QVariant &extra, PopCallback onPopped)
{
    navigateNamed(Kind::Push, name, pathParameters, queryParameters, extra, std::move(onPopped));
}

QCoro::Task<QVariant> Router::pushForResult(const QString &location)
{
    return pushForResult(location, QVariant());
}

QCoro::Task<QVariant> Router::pushForResult(const QString &location, const QVariant &extra)
{
    auto result = std::make_shared<PopResult>();
    push(location, extra, [result](const QVariant &value) { result->complete(value); });
    // Only the shared result is touched from here on: the router may be gone when the page pops.
    co_return co_await PopAwaitable(result);
}

void Router::pushReplacement(const QString &location, const QVariant &extra)
{
    startNavigation({Kind::PushReplacement, location, extra, {}});
}

void Router::pushReplacementNamed(
    const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters, const QVariant &extra)
{
    navigateNamed(Kind::PushReplacement, name, pathParameters, queryParameters, extra, {});
}

void Router::replacePageNamed(RouterPage *page, const QString &name, const QVariantMap &pathParameters,
    const QVariantMap &queryParameters, const QVariant &extra)
{
    if (!page)
        return;
    QString location;
    try {
        location = namedLocation(name, pathParameters, queryParameters);
    } catch (const RouterError &error) {
        qWarning().noquote() << "Router:" << error.what();
        return;
    }
    Request request{Kind::ReplacePage, location, extra, {}};
    request.replacing = page;
    startNavigation(std::move(request));
}

void Router::navigateNamed(Kind kind, const QString &name, const QVariantMap &pathParameters,
    const QVariantMap &queryParameters, const QVariant &extra, PopCallback onPopped)
{
    QString location;
    try {
        location = namedLocation(name, pathParameters, queryParameters);
    } catch (const RouterError &error) {
        // A failed request still replaces the ones before it.
        ++m_generation;
        Request request{kind, {}, extra, std::move(onPopped)};
        showError(request, name, QString::fromStdString(error.what()));
        return;
    }
    startNavigation({kind, location, extra, std::move(onPopped)});
}

QString Router::namedLocation(
    const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters) const
{
    const auto pattern = m_namedPaths.constFind(name);
    if (pattern == m_namedPaths.cend())
        throw RouterError("no route named \"" + name.toStdString() + "\"");

    QString location = fillPathPattern(*pattern, pathParameters);
    QStringList pairs;
    for (auto it = queryParameters.cbegin(); it != queryParameters.cend(); ++it) {
        if (!it.value().isValid())
            continue;
        for (const QString &value : queryValues(it.value()))
            pairs << encodeLocationComponent(it.key()) + QLatin1Char('=') + encodeLocationComponent(value);
    }
    if (!pairs.isEmpty())
        location += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    return location;
}

void Router::startNavigation(Request request)
{
    const quint64 generation = ++m_generation;
    // The task runs on by itself; navigate() catches everything and checks that the router lives.
    auto task = navigate(std::move(request), generation);
    Q_UNUSED(task);
}

QCoro::Task<> Router::navigate(Request request, quint64 generation)
{
    QPointer<Router> self(this);
    const auto stillWanted = [&] { return self && generation == m_generation; };
    ++m_pendingNavigations;
    struct PendingCount {
        QPointer<Router> router;
        ~PendingCount()
        {
            if (router && --router->m_pendingNavigations == 0)
                Q_EMIT router->navigationsSettled();
        }
    } pending{self};

    QString target = request.location;
    QStringList visited;
    try {
        for (;;) {
            const auto location = Location::parse(target);
            if (!location) {
                showError(request, target, QStringLiteral("not an app location: ") + target);
                co_return;
            }
            const QString canonical = location->toString();
            if (visited.contains(canonical)) {
                visited << canonical;
                showError(request, canonical, QStringLiteral("redirect loop: ") + visited.join(QStringLiteral(" -> ")));
                co_return;
            }
            if (visited.size() > m_config.redirectLimit) {
                showError(
                    request, canonical, QStringLiteral("too many redirects: ") + visited.join(QStringLiteral(" -> ")));
                co_return;
            }
            visited << canonical;
            const auto isSameLocation = [&canonical](const std::optional<QString> &next) {
                const auto parsed = next ? Location::parse(*next) : std::nullopt;
                return parsed && parsed->toString() == canonical;
            };

            std::optional<QString> next;
            if (m_config.redirect) {
                const RouterState state = RouterState::fromLocation(*location, request.extra);
                next = co_await m_config.redirect(state);
                if (!stillWanted()) {
                    completeUnused(request.onPopped);
                    co_return;
                }
                if (isSameLocation(next))
                    next.reset();
            }

            std::optional<RouteMatch> match;
            if (!next) {
                match = matchLocation(m_config.routes, *location);
                if (!match) {
                    showError(request, canonical, QStringLiteral("no route for ") + location->path);
                    co_return;
                }
                for (const MatchedRoute &matched : match->routes) {
                    if (!matched.route->redirect)
                        continue;
                    const RouterState state = stateFor(*match, matched, request.extra);
                    next = co_await matched.route->redirect(state);
                    if (!stillWanted()) {
                        completeUnused(request.onPopped);
                        co_return;
                    }
                    if (isSameLocation(next))
                        next.reset();
                    if (next)
                        break;
                }
            }
            if (next) {
                target = *next;
                continue;
            }
            apply(request, *match, visited.size() > 1);
            co_return;
        }
    } catch (const std::exception &error) {
        if (stillWanted())
            showError(request, target, QString::fromUtf8(error.what()));
        else
            completeUnused(request.onPopped);
    }
}

void Router::apply(Request &request, const RouteMatch &match, bool redirected)
{
    Change change{m_rootPages, currentLocation(), {}, {}};
    switch (request.kind) {
    case Kind::Go:
        applyGo(match, request.extra, change);
        break;
    case Kind::Push:
    case Kind::PushReplacement:
        applyPush(request, match, change);
        break;
    case Kind::ReplacePage:
        applyReplacePage(request, match, change);
        break;
    case Kind::Branch: {
        // Back to a branch that is still built: its stack as it was.
        RouterPage *shell = shellPage();
        RouterBranch *branch = shell ? shell->shell()->branch(request.branch) : nullptr;
        if (redirected || !branch || !branch->isBuilt() || match.branch != request.branch) {
            applyGo(match, request.extra, change);
            break;
        }
        QList<RouterPage *> root = m_rootPages;
        while (root.constLast() != shell)
            retire(root.takeLast(), {}, change);
        shell->shell()->setCurrentIndex(request.branch);
        setRoot(root);
        break;
    }
    }
    commit(change);
}

void Router::applyGo(const RouteMatch &match, const QVariant &extra, Change &change)
{
    const std::vector<PageSpec> specs = pagesFor(match, extra);
    if (match.branch < 0) {
        setRoot(reconcile(m_rootPages, specs, change));
        return;
    }

    RouterPage *shell
        = !m_rootPages.isEmpty() && m_rootPages.constFirst()->shell() ? m_rootPages.constFirst() : makeShellPage();
    RouterBranch *branch = shell->shell()->branch(match.branch);
    branch->setPages(reconcile(branch->pages(), specs, change));
    branch->setBuilt(true);
    shell->shell()->setCurrentIndex(match.branch);
    for (auto i = m_rootPages.size() - 1; i >= 0; --i) {
        if (m_rootPages.at(i) != shell)
            retire(m_rootPages.at(i), {}, change);
    }
    setRoot({shell});
}

void Router::applyPush(Request &request, const RouteMatch &match, Change &change)
{
    std::vector<PageSpec> specs = pagesFor(match, request.extra);
    // Every push is a page of its own, even for a location already on the stack.
    specs.back().key = QStringLiteral("push:") + QString::number(++m_pushCount);
    const bool replace = request.kind == Kind::PushReplacement;
    QList<RouterPage *> root = m_rootPages;

    if (match.branch < 0) {
        if (replace && !root.isEmpty())
            retire(root.takeLast(), {}, change);
        RouterPage *page = makePage(specs.back());
        page->setOnPopped(std::move(request.onPopped));
        root << page;
        setRoot(root);
        return;
    }

    RouterPage *shell = shellPage();
    if (!shell) {
        // No shell to push into: bring one up over the current pages, with the match as its stack.
        shell = makeShellPage();
        RouterBranch *branch = shell->shell()->branch(match.branch);
        branch->setPages(reconcile({}, specs, change));
        branch->pages().constLast()->setOnPopped(std::move(request.onPopped));
        branch->setBuilt(true);
        shell->shell()->setCurrentIndex(match.branch);
        if (replace && !root.isEmpty())
            retire(root.takeLast(), {}, change);
        root << shell;
        setRoot(root);
        return;
    }

    // A branch page shows only inside the shell, so pages above the shell are closed first.
    const bool replaceInBranch = replace && root.constLast() == shell;
    while (root.constLast() != shell)
        retire(root.takeLast(), {}, change);

    RouterBranch *branch = shell->shell()->branch(match.branch);
    QList<RouterPage *> pages;
    if (branch->isBuilt()) {
        pages = branch->pages();
        if (replaceInBranch && !pages.isEmpty())
            retire(pages.takeLast(), {}, change);
        pages << makePage(specs.back());
    } else {
        pages = reconcile({}, specs, change);
    }
    pages.constLast()->setOnPopped(std::move(request.onPopped));
    branch->setPages(pages);
    branch->setBuilt(true);
    shell->shell()->setCurrentIndex(match.branch);
    setRoot(root);
}

void Router::applyReplacePage(Request &request, const RouteMatch &match, Change &change)
{
    RouterPage *replaced = request.replacing;
    const auto place = [&](QList<RouterPage *> &pages) {
        std::vector<PageSpec> specs = pagesFor(match, request.extra);
        specs.back().key = QStringLiteral("push:") + QString::number(++m_pushCount);
        RouterPage *page = makePage(specs.back());
        page->setOnPopped(std::move(request.onPopped));
        pages[pages.indexOf(replaced)] = page;
        retire(replaced, {}, change);
    };
    if (replaced && match.branch < 0 && m_rootPages.contains(replaced) && !replaced->shell()) {
        QList<RouterPage *> root = m_rootPages;
        place(root);
        setRoot(root);
        return;
    }
    RouterPage *shell = shellPage();
    RouterBranch *branch = shell && match.branch >= 0 ? shell->shell()->branch(match.branch) : nullptr;
    if (replaced && branch && branch->pages().contains(replaced)) {
        QList<RouterPage *> pages = branch->pages();
        place(pages);
        branch->setPages(pages);
        return;
    }
    // The page went while the guard ran, or the route is not of its stack: nothing to replace.
    completeUnused(request.onPopped);
}

void Router::showError(Request &request, const QString &location, const QString &message)
{
    if (request.kind == Kind::ReplacePage) {
        // A page replacing itself never takes the learner anywhere, not even to the error page.
        qWarning().noquote() << "Router:" << message;
        completeUnused(request.onPopped);
        return;
    }
    qWarning().noquote() << "Router:" << message;
    RouterState state;
    state.location = location;
    state.path = location.section(QLatin1Char('?'), 0, 0);
    state.extra = request.extra;
    state.error = message;
    PageSpec spec{QStringLiteral("error:") + location, errorPageComponent(),
        {{QStringLiteral("location"), location}, {QStringLiteral("error"), message}}, state};

    Change change{m_rootPages, currentLocation(), {}, {}};
    if (request.kind == Kind::Push || request.kind == Kind::PushReplacement) {
        spec.key = QStringLiteral("push:") + QString::number(++m_pushCount);
        QList<RouterPage *> root = m_rootPages;
        if (request.kind == Kind::PushReplacement && !root.isEmpty())
            retire(root.takeLast(), {}, change);
        RouterPage *page = makePage(spec);
        page->setOnPopped(std::move(request.onPopped));
        root << page;
        setRoot(root);
    } else {
        completeUnused(request.onPopped);
        setRoot(reconcile(m_rootPages, {spec}, change));
    }
    commit(change);
}

void Router::pop(const QVariant &result)
{
    Change change{m_rootPages, currentLocation(), {}, {}};
    RouterPage *top = m_rootPages.isEmpty() ? nullptr : m_rootPages.constLast();
    RouterBranch *branch = top && top->shell() ? top->shell()->currentBranch() : nullptr;
    if (branch && branch->pages().size() > 1) {
        QList<RouterPage *> pages = branch->pages();
        retire(pages.takeLast(), result, change);
        branch->setPages(pages);
    } else if (m_rootPages.size() > 1) {
        QList<RouterPage *> root = m_rootPages;
        retire(root.takeLast(), result, change);
        setRoot(root);
    } else {
        qWarning("Router: nothing to pop");
        return;
    }
    commit(change);
}

void Router::popPage(RouterPage *page, const QVariant &result)
{
    if (!page || page->shell())
        return;
    Change change{m_rootPages, currentLocation(), {}, {}};
    if (const qsizetype index = m_rootPages.indexOf(page); index >= 0) {
        if (m_rootPages.size() < 2)
            return;
        QList<RouterPage *> root = m_rootPages;
        root.removeAt(index);
        retire(page, result, change);
        setRoot(root);
        commit(change);
        return;
    }
    const RouterPage *shell = shellPage();
    if (!shell)
        return;
    for (int b = 0; b < shell->shell()->branchCount(); ++b) {
        RouterBranch *branch = shell->shell()->branch(b);
        QList<RouterPage *> pages = branch->pages();
        const qsizetype index = pages.indexOf(page);
        if (index < 0)
            continue;
        if (pages.size() < 2)
            return;
        pages.removeAt(index);
        retire(page, result, change);
        branch->setPages(pages);
        commit(change);
        return;
    }
}

void Router::popPageOf(QObject *object, const QVariant &result)
{
    popPage(pageOf(object), result);
}

RouterPage *Router::pageOf(const QObject *object)
{
    // A page's view (RouterPageHost) holds its RouterPage as "page" and is the QObject parent of
    // the page's item; objects declared in the page have that item above them.
    static const QMetaType pageType = QMetaType::fromType<RouterPage *>();
    for (const QObject *current = object; current; current = current->parent()) {
        const QMetaObject *meta = current->metaObject();
        const int index = meta->indexOfProperty("page");
        if (index < 0 || meta->property(index).metaType() != pageType)
            continue;
        if (auto *page = qobject_cast<RouterPage *>(meta->property(index).read(current).value<QObject *>()))
            return page;
    }
    return nullptr;
}

bool Router::canPop() const
{
    const RouterPage *top = m_rootPages.isEmpty() ? nullptr : m_rootPages.constLast();
    const RouterBranch *branch = top && top->shell() ? top->shell()->currentBranch() : nullptr;
    return (branch && branch->pages().size() > 1) || m_rootPages.size() > 1;
}

void Router::goBranch(int index)
{
    if (!m_shellRoute || index < 0 || index >= int(m_shellRoute->branches.size())) {
        qWarning("Router: no shell branch %d", index);
        return;
    }
    RouterPage *shell = shellPage();
    const RouterBranch *branch = shell ? shell->shell()->branch(index) : nullptr;
    const QString location = branch && branch->isBuilt() && !branch->pages().isEmpty()
        ? branch->pages().constLast()->state().location
        : branchInitialLocation(m_shellRoute->branches[std::size_t(index)]);
    startNavigation({Kind::Branch, location, {}, {}, index});
}

void Router::resetBranch(int index)
{
    RouterPage *shell = shellPage();
    RouterBranch *branch = shell ? shell->shell()->branch(index) : nullptr;
    if (!branch || !branch->isBuilt())
        return;

    Change change{m_rootPages, currentLocation(), {}, {}};
    if (index != shell->shell()->currentIndex()) {
        const QList<RouterPage *> pages = branch->pages();
        for (auto i = pages.size() - 1; i >= 0; --i)
            retire(pages.at(i), {}, change);
        branch->setPages({});
        branch->setBuilt(false);
    } else {
        const auto location = Location::parse(branch->initialLocation());
        const auto match = location ? matchLocation(m_config.routes, *location) : std::nullopt;
        if (!match || match->branch != index) {
            qWarning().noquote() << "Router: branch" << index << "has no page at" << branch->initialLocation();
            return;
        }
        std::vector<PageSpec> specs;
        try {
            specs = pagesFor(*match, {});
        } catch (const std::exception &error) {
            qWarning().noquote() << "Router: cannot reset branch" << index << ":" << error.what();
            return;
        }
        branch->setPages(reconcile(branch->pages(), specs, change));
    }
    commit(change);
}

QString Router::currentLocation() const
{
    return currentState().location;
}

RouterState Router::currentState() const
{
    return m_rootPages.isEmpty() ? RouterState() : m_rootPages.constLast()->state();
}

QList<QObject *> Router::pageObjects() const
{
    return {m_rootPages.cbegin(), m_rootPages.cend()};
}

RouterShell *Router::shell() const
{
    const RouterPage *page = shellPage();
    return page ? page->shell() : nullptr;
}

LocationSubscription Router::addLocationListener(LocationListener listener)
{
    const quint64 id = m_nextListenerId++;
    m_listeners.emplace(id, std::move(listener));
    return {this, id};
}

void Router::removeListener(quint64 id)
{
    m_listeners.erase(id);
}

void Router::attachView()
{
    if (++m_viewCount == 1)
        Q_EMIT viewAttachmentChanged();
}

void Router::detachView()
{
    if (m_viewCount > 0 && --m_viewCount == 0)
        Q_EMIT viewAttachmentChanged();
}

void Router::setRoot(const QList<RouterPage *> &pages)
{
    if (m_rootPages == pages)
        return;
    m_rootPages = pages;
    Q_EMIT pagesChanged();
}

RouterPage *Router::shellPage() const
{
    for (RouterPage *page : m_rootPages) {
        if (page->shell())
            return page;
    }
    return nullptr;
}

RouterPage *Router::makeShellPage()
{
    QStringList initialLocations;
    for (const ShellBranch &branch : m_shellRoute->branches)
        initialLocations << branchInitialLocation(branch);
    return new RouterPage(new RouterShell(this, initialLocations), this);
}

std::vector<Router::PageSpec> Router::pagesFor(const RouteMatch &match, const QVariant &extra) const
{
    std::vector<PageSpec> specs;
    for (const MatchedRoute &matched : match.routes) {
        const RouteDefinition &route = *matched.route;
        RouterState state = stateFor(match, matched, extra);
        if (&matched != &match.routes.back()) {
            // A page below the matched route's own stands at the part of the path it matched: once
            // the pages above it are popped, that is where the learner is (and where its branch
            // reopens), not the location that built the stack.
            const Location own{matched.matchedLocation, {}};
            state.location = own.toString();
            state.path = own.path;
            state.queryParameters.clear();
            state.queryParametersAll.clear();
        }
        QString component = route.page;
        if (route.choosePage) {
            const QString chosen = route.choosePage(state);
            if (!chosen.isEmpty())
                component = chosen;
        }
        if (component.isEmpty())
            continue;
        QVariantMap properties = route.properties ? route.properties(state) : QVariantMap();
        const QString key = route.pageKey ? route.pageKey(state) : QString();
        specs.push_back(
            {key.isEmpty() ? QStringLiteral("route:") + matched.matchedLocation : QStringLiteral("key:") + key,
                component, std::move(properties), std::move(state)});
    }
    if (specs.empty() || specs.back().state.matchedLocation != match.routes.back().matchedLocation)
        throw RouterError("no page for " + match.location.path.toStdString());
    return specs;
}

RouterState Router::stateFor(const RouteMatch &match, const MatchedRoute &route, const QVariant &extra) const
{
    RouterState state = RouterState::fromLocation(match.location, extra);
    state.fullPath = route.fullPath;
    state.matchedLocation = route.matchedLocation;
    state.name = route.route->name;
    state.pathParameters = match.pathParameters;
    return state;
}

RouterPage *Router::makePage(const PageSpec &spec)
{
    return new RouterPage(spec.key, spec.component, spec.state, spec.properties, this);
}

QList<RouterPage *> Router::reconcile(
    const QList<RouterPage *> &current, const std::vector<PageSpec> &specs, Change &change)
{
    // Pages keep their instance while key and component stay the same, from the bottom of the stack up.
    QList<RouterPage *> next;
    qsizetype kept = 0;
    while (kept < current.size() && kept < qsizetype(specs.size())) {
        RouterPage *page = current.at(kept);
        const PageSpec &spec = specs[std::size_t(kept)];
        if (page->shell() || page->key() != spec.key || page->component() != spec.component)
            break;
        page->update(spec.state, spec.properties);
        next << page;
        ++kept;
    }
    for (auto i = current.size() - 1; i >= kept; --i)
        retire(current.at(i), {}, change);
    for (auto i = std::size_t(kept); i < specs.size(); ++i)
        next << makePage(specs[i]);
    return next;
}

void Router::retire(RouterPage *page, const QVariant &result, Change &change)
{
    change.retired << page;
    if (auto callback = page->takeOnPopped())
        change.completions.emplace_back(std::move(callback), result);
    if (const RouterShell *shell = page->shell()) {
        for (int b = 0; b < shell->branchCount(); ++b) {
            const QList<RouterPage *> pages = shell->branch(b)->pages();
            for (auto i = pages.size() - 1; i >= 0; --i)
                retire(pages.at(i), {}, change);
        }
    }
}

void Router::commit(Change &change)
{
    QPointer<Router> self(this);
    notifyObservers(change.rootBefore, m_rootPages);

    if (currentLocation() != change.locationBefore) {
        Q_EMIT locationChanged();
        const RouterState state = currentState();
        std::vector<quint64> ids;
        for (const auto &entry : m_listeners)
            ids.push_back(entry.first);
        for (const quint64 id : ids) {
            if (!self)
                break;
            const auto it = m_listeners.find(id);
            if (it == m_listeners.end())
                continue;
            const LocationListener listener = it->second;
            listener(state);
        }
    }

    // Views may still animate a retired page out; they see it go when it is deleted.
    for (RouterPage *page : std::as_const(change.retired))
        page->deleteLater();
    for (auto &[callback, result] : change.completions)
        callback(result);
}

void Router::notifyObservers(const QList<RouterPage *> &before, const QList<RouterPage *> &after)
{
    if (m_config.observers.empty())
        return;
    qsizetype common = 0;
    while (common < before.size() && common < after.size() && before.at(common) == after.at(common))
        ++common;
    // The shell is one unnamed page here, whatever its branches show.
    const auto observed = [](const RouterPage *page) {
        if (!page->shell())
            return page->state();
        const RouterState shown = page->state();
        RouterState state;
        state.location = shown.location;
        state.path = shown.path;
        state.queryParameters = shown.queryParameters;
        state.queryParametersAll = shown.queryParametersAll;
        return state;
    };
    const auto stateBelow
        = [&observed](const QList<RouterPage *> &pages, qsizetype index) -> std::optional<RouterState> {
        if (index <= 0)
            return std::nullopt;
        return observed(pages.at(index - 1));
    };

    const auto observers = m_config.observers;
    if (before.size() - common == 1 && after.size() - common == 1) {
        const RouterState added = observed(after.at(common));
        const RouterState removed = observed(before.at(common));
        for (const auto &observer : observers)
            observer->didReplace(added, removed);
        return;
    }
    for (auto i = before.size() - 1; i >= common; --i) {
        const RouterState removed = observed(before.at(i));
        for (const auto &observer : observers)
            observer->didPop(removed, stateBelow(before, i));
    }
    for (auto i = common; i < after.size(); ++i) {
        const RouterState added = observed(after.at(i));
        for (const auto &observer : observers)
            observer->didPush(added, stateBelow(after, i));
    }
}

} // namespace vesk

namespace vesk {

QVariantList Router::pageList() const
{
    QVariantList list;
    for (QObject *page : pageObjects())
        list.append(QVariant::fromValue(page));
    return list;
}

} // namespace vesk
