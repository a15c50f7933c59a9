#pragma once

#include "support/fake_plugin_registry.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <future>
#include <memory>

class QQmlComponent;

namespace vesk::test {

// Loads a page offscreen the way the app shows it: a QQmlEngine prepared by
// vesk::setupQmlEngine, fake plugins installed as the app's registry, the page's root item
// inside a QQuickWindow of a given size. Tests drive it by objectName. A QML warning about one of
// our own files (a TypeError, a binding loop ...) fails the running test (QmlWarningGuard).
//   PageHarness page;
//   QVERIFY2(page.loadInline("import QtQuick.Controls.Basic\nButton { objectName: \"ok\" }"),
//   qPrintable(page.errors())); QVERIFY(page.click("ok")); page.screenshot("ok_button");
class PageHarness {
public:
    struct Options {
        QSize windowSize{1280, 800};
        // Runs once the engine is prepared and before anything loads: the place to install a
        // test provider container or other engine-wide state.
        std::function<void(QQmlEngine &)> engineSetup;
    };

    PageHarness();
    explicit PageHarness(Options options);
    ~PageHarness();
    PageHarness(const PageHarness &) = delete;
    PageHarness &operator=(const PageHarness &) = delete;

    [[nodiscard]] QQmlEngine &engine() { return *m_engine; }
    [[nodiscard]] QQuickWindow &window() { return *m_window; }
    [[nodiscard]] FakePluginRegistry &plugins() { return m_plugins; }

    // Load a QML file or component by URL (qrc:/qt/qml/Vesk/... or a file), or inline QML
    // text, as the window's page. Replaces the page loaded before. False on any QML error
    // (see errors()).
    [[nodiscard]] bool load(const QUrl &url, const QVariantMap &initialProperties = {});
    [[nodiscard]] bool loadInline(const QByteArray &qml, const QVariantMap &initialProperties = {});
    [[nodiscard]] QString errors() const { return m_errors; }
    [[nodiscard]] QQuickItem *rootItem() const { return m_root; }

    // The first object below the page (the page itself included) with this objectName.
    [[nodiscard]] QObject *findObject(const QString &objectName) const;
    template <typename T> [[nodiscard]] T *find(const QString &objectName) const
    {
        return qobject_cast<T *>(findObject(objectName));
    }
    [[nodiscard]] QQuickItem *findItem(const QString &objectName) const { return find<QQuickItem>(objectName); }
    // Waits, running the event loop, until the item exists and is visible; null on time-out. The
    // waits here are as on two free cores and scale to the machine (machine_time.h).
    [[nodiscard]] QQuickItem *waitForItem(const QString &objectName, int timeoutMs = 5000) const;
    // Waits until the window has drawn a frame from now on. Positioners and lists place the items
    // that just appeared when a frame is drawn: a click before it may land on a neighbour.
    [[nodiscard]] bool waitForFrame(int timeoutMs = 5000);

    // A left click at the item's centre, delivered to the window as a user's click would be
    // (so an item covering it gets the click instead). False when the item is not there or
    // not visible.
    [[nodiscard]] bool click(const QString &objectName);
    [[nodiscard]] bool click(QQuickItem *item);
    // Gives the item active focus and types the text as key presses.
    [[nodiscard]] bool typeText(const QString &objectName, const QString &text);
    void typeText(const QString &text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Grabs the window and saves it as <name>.png in $VESK_SCREENSHOT_DIR (default
    // build/screenshots). Answers the file's path, or an empty string when the window could not
    // be grabbed or the folder made. The picture is written on a thread of its own while the
    // test goes on (a write that fails is reported as a warning): it is on disk once the next
    // screenshot starts, after waitForScreenshot(), and when the harness goes.
    QString screenshot(const QString &name);
    // Waits until the last screenshot is written; false when writing it failed.
    bool waitForScreenshot();

private:
    bool create(QQmlComponent &component, const QVariantMap &initialProperties);
    void clearPage();

    Options m_options;
    FakePluginRegistry m_plugins;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QString m_errors;
    std::future<bool> m_screenshotWrite;
};

} // namespace vesk::test
