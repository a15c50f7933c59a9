#include "core/router/router_page.h"

#include "core/router/router.h"

namespace vesk {

RouterPage::RouterPage(QString key, QString component, RouterState state, QVariantMap properties, QObject *parent)
    : QObject(parent)
    , m_key(std::move(key))
    , m_component(std::move(component))
    , m_state(std::move(state))
    , m_properties(std::move(properties))
{
}

RouterPage::RouterPage(RouterShell *shell, QObject *parent)
    : QObject(parent)
    , m_key(QStringLiteral("shell"))
    , m_shell(shell)
{
    shell->setParent(this);
}

RouterState RouterPage::state() const
{
    return m_shell ? m_shell->currentState() : m_state;
}

void RouterPage::update(const RouterState &state, const QVariantMap &properties)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
    if (m_properties != properties) {
        m_properties = properties;
        Q_EMIT propertiesChanged();
    }
}

RouterBranch::RouterBranch(int index, QString initialLocation, QObject *parent)
    : QObject(parent)
    , m_index(index)
    , m_initialLocation(std::move(initialLocation))
{
}

QList<QObject *> RouterBranch::pageObjects() const
{
    return {m_pages.cbegin(), m_pages.cend()};
}

void RouterBranch::setPages(const QList<RouterPage *> &pages)
{
    if (m_pages == pages)
        return;
    m_pages = pages;
    Q_EMIT pagesChanged();
}

void RouterBranch::setBuilt(bool built)
{
    if (m_built == built)
        return;
    m_built = built;
    Q_EMIT builtChanged();
}

RouterShell::RouterShell(Router *router, const QStringList &initialLocations)
    : m_router(router)
{
    for (int i = 0; i < initialLocations.size(); ++i) {
        auto *branch = new RouterBranch(i, initialLocations.at(i), this);
        connect(branch, &RouterBranch::pagesChanged, this, [this, i] {
            if (i == m_currentIndex)
                Q_EMIT locationChanged();
        });
        m_branches << branch;
    }
}

QList<QObject *> RouterShell::branchObjects() const
{
    return {m_branches.cbegin(), m_branches.cend()};
}

RouterState RouterShell::currentState() const
{
    const RouterBranch *branch = currentBranch();
    if (!branch || branch->pages().isEmpty())
        return {};
    return branch->pages().constLast()->state();
}

void RouterShell::setCurrentIndex(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
    Q_EMIT locationChanged();
}

void RouterShell::goBranch(int index)
{
    if (m_router)
        m_router->goBranch(index);
}

void RouterShell::resetBranch(int index)
{
    if (m_router)
        m_router->resetBranch(index);
}

} // namespace vesk

namespace vesk {

namespace {
QVariantList toVariantList(const QList<QObject *> &objects)
{
    QVariantList list;
    for (QObject *object : objects)
        list.append(QVariant::fromValue(object));
    return list;
}
} // namespace

QVariantList RouterBranch::pageList() const
{
    return toVariantList(pageObjects());
}

QVariantList RouterShell::branchList() const
{
    return toVariantList(branchObjects());
}

} // namespace vesk
