#pragma once

// The router's stacks as objects QML can follow. A RouterPage is one page of a stack; it lives as
// long as its key is unchanged, so the view keeps its instance. The shell is a page too, holding one
// RouterBranch per branch. Only the Router changes them.

#include "core/router/router_state.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <utility>

namespace vesk {

class Router;
class RouterShell;

using PopCallback = std::function<void(const QVariant &result)>;

class RouterPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages are made by the router")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString component READ component CONSTANT)
    Q_PROPERTY(QVariantMap properties READ properties NOTIFY propertiesChanged)
    Q_PROPERTY(vesk::RouterState state READ state NOTIFY stateChanged)
    Q_PROPERTY(vesk::RouterShell *shell READ shell CONSTANT)

public:
    RouterPage(QString key, QString component, RouterState state, QVariantMap properties, QObject *parent);
    // The shell's page; `shell` becomes its child.
    RouterPage(RouterShell *shell, QObject *parent);

    [[nodiscard]] QString key() const { return m_key; }
    [[nodiscard]] QString name() const { return m_state.name; }
    [[nodiscard]] QString component() const { return m_component; }
    [[nodiscard]] QVariantMap properties() const { return m_properties; }
    // For the shell: the state of its current branch's top page.
    [[nodiscard]] RouterState state() const;
    [[nodiscard]] RouterShell *shell() const { return m_shell; }

    void update(const RouterState &state, const QVariantMap &properties);
    void setOnPopped(PopCallback callback) { m_onPopped = std::move(callback); }
    [[nodiscard]] PopCallback takeOnPopped() { return std::exchange(m_onPopped, {}); }

Q_SIGNALS:
    void propertiesChanged();
    void stateChanged();

private:
    QString m_key;
    QString m_component;
    RouterState m_state;
    QVariantMap m_properties;
    RouterShell *m_shell = nullptr;
    PopCallback m_onPopped;
};

class RouterBranch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Branches are made by the router")
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString initialLocation READ initialLocation CONSTANT)
    Q_PROPERTY(bool built READ isBuilt NOTIFY builtChanged)
    Q_PROPERTY(QVariantList pages READ pageList NOTIFY pagesChanged)

public:
    RouterBranch(int index, QString initialLocation, QObject *parent);

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QString initialLocation() const { return m_initialLocation; }
    // Built on the first visit; a hidden branch stays built until it is reset.
    [[nodiscard]] bool isBuilt() const { return m_built; }
    [[nodiscard]] const QList<RouterPage *> &pages() const { return m_pages; }
    [[nodiscard]] QList<QObject *> pageObjects() const;
    [[nodiscard]] QVariantList pageList() const; // the same, typed for QML

    void setPages(const QList<RouterPage *> &pages);
    void setBuilt(bool built);

Q_SIGNALS:
    void builtChanged();
    void pagesChanged();

private:
    int m_index;
    QString m_initialLocation;
    bool m_built = false;
    QList<RouterPage *> m_pages;
};

// The shell's state and its navigation handle for the frame (sidebar, bottom bar).
class RouterShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell is made by the router")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int branchCount READ branchCount CONSTANT)
    Q_PROPERTY(QVariantList branches READ branchList CONSTANT)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)

public:
    RouterShell(Router *router, const QStringList &initialLocations);

    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] int branchCount() const { return int(m_branches.size()); }
    [[nodiscard]] RouterBranch *branch(int index) const { return m_branches.value(index); }
    [[nodiscard]] RouterBranch *currentBranch() const { return branch(m_currentIndex); }
    [[nodiscard]] QList<QObject *> branchObjects() const;
    [[nodiscard]] QVariantList branchList() const; // the same, typed for QML
    [[nodiscard]] RouterState currentState() const;
    [[nodiscard]] QString location() const { return currentState().location; }

    void setCurrentIndex(int index);

    // Switch to branch `index` with the stack it had (its start on the first visit).
    Q_INVOKABLE void goBranch(int index);
    // Back to the branch's start, dropping its stack.
    Q_INVOKABLE void resetBranch(int index);

Q_SIGNALS:
    void currentIndexChanged();
    void locationChanged();

private:
    QPointer<Router> m_router;
    QList<RouterBranch *> m_branches;
    int m_currentIndex = 0;
};

} // namespace vesk
