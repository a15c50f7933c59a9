#include "testing/test_drive.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace vesk::host {

namespace {

void say(const QString &line)
{
    std::fprintf(stderr, "drive: %s\n", qPrintable(line));
    std::fflush(stderr);
}

QQuickItem *firstShown(QQuickItem *item, const QString &objectName)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == objectName && item->width() > 0 && item->height() > 0)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = firstShown(child, objectName))
            return found;
    }
    return nullptr;
}

// The first object of that name that a shown item holds (a controller declared in a page).
QObject *shownObject(QQuickItem *item, const QString &objectName)
{
    if (!item || !item->isVisible())
        return nullptr;
    for (QObject *child : item->children()) {
        if (!qobject_cast<QQuickItem *>(child) && child->objectName() == objectName)
            return child;
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QObject *found = shownObject(child, objectName))
            return found;
    }
    return nullptr;
}

// The item a click at `scene` reaches first: the topmost shown item there that takes mouse buttons.
QQuickItem *clickedAt(QQuickItem *item, const QPointF &scene)
{
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem *found = clickedAt(*child, scene))
            return found;
    }
    if (item->acceptedMouseButtons() & Qt::LeftButton && item->contains(item->mapFromScene(scene)))
        return item;
    return nullptr;
}

QString nameOf(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (!item->objectName().isEmpty())
            return item->objectName();
    }
    return QStringLiteral("an unnamed item");
}

} // namespace

TestDrive::TestDrive(QQuickWindow &window, QQmlEngine &engine, QStringList steps, QObject *parent)
    : QObject(parent)
    , m_window(&window)
    , m_engine(engine)
    , m_steps(std::move(steps))
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TestDrive::poll);
}

std::unique_ptr<TestDrive> TestDrive::fromEnvironment(QQuickWindow &window, QQmlEngine &engine)
{
    const QString path = qEnvironmentVariable("KOLVANI_TEST_DRIVE");
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return nullptr;
    }
    QStringList steps;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString step = line.trimmed();
        if (!step.isEmpty() && !step.startsWith(QLatin1Char('#')))
            steps.append(step);
    }
    auto drive = std::make_unique<TestDrive>(window, engine, std::move(steps));
    drive->start();
    return drive;
}

void TestDrive::start()
{
    m_timer.start();
}

void TestDrive::poll()
{
    if (!m_window)
        return m_timer.stop();
    if (m_next >= m_steps.size()) {
        m_timer.stop();
        say(QStringLiteral("done"));
        return;
    }
    const QString &step = m_steps.at(m_next);
    if (!m_announced) {
        say(step);
        m_announced = true;
    }
    if (runStep(step)) {
        ++m_next;
        m_announced = false;
        m_lastCentre = QPointF(-1, -1);
        m_lastCover.clear();
    }
}

bool TestDrive::runStep(const QString &step)
{
    const qsizetype space = step.indexOf(QLatin1Char(' '));
    const QString verb = step.left(space);
    const QString rest = space < 0 ? QString() : step.mid(space + 1).trimmed();
    if (verb == QLatin1String("go"))
        return go(rest);
    if (verb == QLatin1String("tap"))
        return tap(rest);
    if (verb == QLatin1String("wait")) {
        // "wait name" or "wait name property=value"
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QObject *item = words.isEmpty() ? nullptr : shown(words.first());
        if (!item && words.size() >= 2 && m_window)
            item = shownObject(m_window->contentItem(), words.first()); // a page's controller, say
        if (!item || words.size() < 2)
            return item != nullptr;
        const qsizetype equals = words.at(1).indexOf(QLatin1Char('='));
        const QVariant value = item->property(words.at(1).left(equals).toLatin1().constData());
        return value.toString() == words.at(1).mid(equals + 1);
    }
    if (verb == QLatin1String("type")) {
        const qsizetype split = rest.indexOf(QLatin1Char(' '));
        return type(rest.left(split), split < 0 ? QString() : rest.mid(split + 1));
    }
    say(QStringLiteral("unknown step, stopped: %1").arg(step));
    m_timer.stop();
    return false;
}

bool TestDrive::go(const QString &location)
{
    // The router is the app's; the page code reaches it through its QML singleton, and so does this.
    QQmlComponent component(&m_engine);
    component.setData(QStringLiteral("import QtQml\nimport Vesk.Core\nQtObject { function go(location) { "
                                     "if (!RootNavigator.router) return false; RootNavigator.router.go(location); "
                                     "return true } }")
                          .toUtf8(),
        QUrl::fromLocalFile(QStringLiteral("/testdrive/go.qml")));
    std::unique_ptr<QObject> caller(component.create());
    if (!caller) {
        say(QStringLiteral("go failed: %1").arg(component.errorString()));
        m_timer.stop();
        return false;
    }
    QVariant went;
    QMetaObject::invokeMethod(
        caller.get(), "go", Q_RETURN_ARG(QVariant, went), Q_ARG(QVariant, QVariant::fromValue(location)));
    return went.toBool();
}

bool TestDrive::tap(const QString &objectName)
{
    QQuickItem *item = shown(objectName);
    if (!item || !item->isEnabled())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const bool still = centre == m_lastCentre;
    m_lastCentre = centre;
    if (!still || !QRectF(QPointF(0, 0), m_window->size()).contains(centre))
        return false;
    // As a learner's finger: what covers the item gets the tap, so wait until nothing does.
    QQuickItem *reached = clickedAt(m_window->contentItem(), centre);
    if (reached != item && !item->isAncestorOf(reached)) {
        const QString cover = nameOf(reached);
        if (cover != m_lastCover)
            say(QStringLiteral("%1 is covered by %2").arg(objectName, cover));
        m_lastCover = cover;
        return false;
    }
    click(centre);
    return true;
}

bool TestDrive::type(const QString &objectName, const QString &text)
{
    QQuickItem *item = shown(objectName);
    if (!item)
        return false;
    item->forceActiveFocus(Qt::OtherFocusReason);
    for (const QChar character : text) {
        for (const QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(kind, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(m_window, &event);
        }
    }
    return true;
}

QQuickItem *TestDrive::shown(const QString &objectName) const
{
    return m_window ? firstShown(m_window->contentItem(), objectName) : nullptr;
}

void TestDrive::click(const QPointF &at)
{
    // Through the window system's queue, as the platform delivers a real click.
    QTest::mouseMove(m_window, at.toPoint());
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

} // namespace vesk::host
