#include "support/page_harness.h"

#include "main/app_entry.h"
#include "support/machine_time.h"
#include "support/qml_warning_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QRegularExpression>
#include <QTest>

namespace vesk::test {

PageHarness::PageHarness()
    : PageHarness(Options{})
{
}

PageHarness::PageHarness(Options options)
    : m_options(std::move(options))
{
    vesk::setPluginRegistry(&m_plugins);
    m_engine = std::make_unique<QQmlEngine>();
    vesk::setupQmlEngine(m_engine.get());
    // A runtime error of one of our pages fails the test that shows it.
    new QmlWarningGuard(*m_engine);
    if (m_options.engineSetup)
        m_options.engineSetup(*m_engine);

    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(m_options.windowSize);
    m_window->setColor(Qt::white);
    m_window->show();
}

PageHarness::~PageHarness()
{
    waitForScreenshot();
    clearPage();
    m_window.reset();
    m_engine.reset();
    // Leave no dangling registry behind for the next test.
    try {
        if (&vesk::pluginRegistry() == &m_plugins)
            vesk::setPluginRegistry(nullptr);
    } catch (const platform::PluginUnavailableError &) {
    }
}

void PageHarness::clearPage()
{
    delete m_root.data();
    m_root.clear();
    // Views let the items they made go with deleteLater; they go now, with the page, while the
    // engine and what they read still live.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool PageHarness::load(const QUrl &url, const QVariantMap &initialProperties)
{
    QQmlComponent component(m_engine.get(), url);
    return create(component, initialProperties);
}

bool PageHarness::loadInline(const QByteArray &qml, const QVariantMap &initialProperties)
{
    QQmlComponent component(m_engine.get());
    // A file URL so that relative imports would resolve against the test's own folder.
    component.setData(qml, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("InlinePage.qml"))));
    return create(component, initialProperties);
}

bool PageHarness::create(QQmlComponent &component, const QVariantMap &initialProperties)
{
    clearPage();
    m_errors.clear();
    if (component.isLoading() && !test::waitFor([&] { return !component.isLoading(); }, 10000)) {
        m_errors = QStringLiteral("the component did not finish loading");
        return false;
    }
    if (component.isError()) {
        m_errors = component.errorString();
        return false;
    }

    QObject *object = component.beginCreate(m_engine->rootContext());
    auto *root = qobject_cast<QQuickItem *>(object);
    if (!root) {
        if (!object) {
            m_errors = component.errorString();
            return false;
        }
        component.completeCreate();
        delete object;
        m_errors = QStringLiteral("the page's root is not an Item");
        return false;
    }
    if (!initialProperties.isEmpty())
        component.setInitialProperties(root, initialProperties);
    // Parented before completion, so that bindings to the parent work from the start.
    root->setParent(m_window->contentItem());
    root->setParentItem(m_window->contentItem());
    root->setSize(m_window->size());
    component.completeCreate();
    if (component.isError()) {
        m_errors = component.errorString();
        delete root;
        return false;
    }
    m_root = root;
    if (!QTest::qWaitForWindowExposed(m_window.get(), scaledMs(5000))) {
        m_errors = QStringLiteral("the window was not exposed");
        return false;
    }
    return true;
}

QObject *PageHarness::findObject(const QString &objectName) const
{
    if (!m_root)
        return nullptr;
    if (m_root->objectName() == objectName)
        return m_root;
    if (auto *found = m_root->findChild<QObject *>(objectName))
        return found;
    // Items created by repeaters and views are children of the visual tree only.
    std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *item) -> QQuickItem * {
        for (auto *child : item->childItems()) {
            if (child->objectName() == objectName)
                return child;
            if (auto *found = search(child))
                return found;
        }
        return nullptr;
    };
    return search(m_root);
}

QQuickItem *PageHarness::waitForItem(const QString &objectName, int timeoutMs) const
{
    QQuickItem *item = nullptr;
    const bool shown = test::waitFor(
        [&] {
            item = findItem(objectName);
            return item && item->isVisible();
        },
        timeoutMs);
    return shown ? item : nullptr;
}

bool PageHarness::click(const QString &objectName)
{
    return click(findItem(objectName));
}

bool PageHarness::click(QQuickItem *item)
{
    if (!item || !item->isVisible() || item->window() != m_window.get())
        return false;
    const auto centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

bool PageHarness::typeText(const QString &objectName, const QString &text)
{
    auto *item = findItem(objectName);
    if (!item || !item->isVisible())
        return false;
    item->forceActiveFocus(Qt::MouseFocusReason);
    if (!item->hasActiveFocus())
        return false;
    typeText(text);
    return true;
}

void PageHarness::typeText(const QString &text)
{
    for (const QChar character : text) {
        if (character.unicode() < 0x80 && character.isPrint())
            QTest::keyClick(m_window.get(), character.toLatin1());
        else // umlauts and the like: the key code matters less than the text it carries
            QTest::sendKeyEvent(QTest::Click, m_window.get(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void PageHarness::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window.get(), key, modifiers);
}

QString PageHarness::screenshot(const QString &name)
{
    auto folder = qEnvironmentVariable("VESK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral("build/screenshots");
    if (!QDir().mkpath(folder))
        return {};
    // Names come from tests; keep them to plain file names.
    auto fileName = QString(name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    if (!fileName.endsWith(QLatin1String(".png")))
        fileName += QLatin1String(".png");
    const auto path = QDir(folder).absoluteFilePath(fileName);
    const auto image = m_window->grabWindow();
    if (image.isNull())
        return {};
    // Encoding a PNG takes longer than grabbing the window: the test goes on meanwhile.
    waitForScreenshot();
    m_screenshotWrite = std::async(std::launch::async, [image, path] {
        if (image.save(path, "PNG"))
            return true;
        qWarning("screenshot %s could not be written", qPrintable(path));
        return false;
    });
    return path;
}

bool PageHarness::waitForFrame(int timeoutMs)
{
    int frames = 0;
    const auto counting = QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    m_window->update();
    const bool drawn = test::waitFor([&frames] { return frames > 0; }, timeoutMs);
    QObject::disconnect(counting);
    return drawn;
}

bool PageHarness::waitForScreenshot()
{
    return !m_screenshotWrite.valid() || m_screenshotWrite.get();
}

} // namespace vesk::test
