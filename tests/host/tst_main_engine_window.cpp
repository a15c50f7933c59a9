#include "first_frame_gate.h"
#include "generated_plugin_registrant.h"
#include "host_application.h"
#include "main_engine_window.h"
#include "plugins/app_links_plugin.h"

#include "vesk/platform/channels.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <future>

using namespace vesk;
using namespace vesk::host;

namespace {
// What a stand-in App entry saw of the registry when the host called it.
struct EntryObservation {
    int calls = 0;
    QStringList registrationOrder;
    QStringList channels;
};
EntryObservation g_observation;

int recordingEntry(QQmlEngine *, QQuickWindow *, platform::PluginRegistry *registry)
{
    ++g_observation.calls;
    g_observation.registrationOrder = registry->registrationOrder();
    g_observation.channels = registry->channels();
    return 0;
}

AppLoader recordingLoader()
{
    return [](QString *) -> platform::AppEntryFunction { return &recordingEntry; };
}

// Content that sizes and places the window to its own liking.
int resizingEntry(QQmlEngine *, QQuickWindow *window, platform::PluginRegistry *)
{
    window->setGeometry(QRect(0, 0, 320, 240));
    return 0;
}

QQuickItem *findRoot(QQuickWindow &window, const QString &objectName)
{
    const auto children = window.contentItem()->childItems();
    for (auto *child : children) {
        if (child->objectName() == objectName)
            return child;
    }
    return nullptr;
}
} // namespace

class TestMainEngineWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pluginsRegisterInOrderBeforeAppRuns()
    {
        g_observation = {};
        MainEngineWindow window({}, recordingLoader());
        QVERIFY(window.awake());

        QCOMPARE(g_observation.calls, 1);
        const QStringList expectedNames{"AppLinksPlugin", "AudioPlaybackPlugin", "ConnectivityPlugin",
            "AnalyticsPlugin", "AnalyticsCorePlugin", "RawSoundOutputPlugin", "SecureStorePlugin", "TextToSpeechPlugin",
            "WebRtcPlugin", "AppDirectoriesPlugin", "AudioRecordingPlugin", "PreferencesPlugin", "SpeechToTextPlugin",
            "UrlOpeningPlugin"};
        QCOMPARE(g_observation.registrationOrder, expectedNames);
        // Every channel was published by the time App ran, in the table's order.
        QCOMPARE(g_observation.channels, platform::channels::registrationOrder());
        QVERIFY(g_observation.channels.indexOf(platform::channels::analytics)
            < g_observation.channels.indexOf(platform::channels::analyticsCore));
    }

    void awakeBuildsItsContentOnce()
    {
        g_observation = {};
        MainEngineWindow window({}, recordingLoader());
        QVERIFY(window.awake());
        QVERIFY(window.awake());
        QCOMPARE(g_observation.calls, 1);
        QCOMPARE(window.contentViewController()->registry().registrationOrder().size(), 14);
    }

    void windowKeepsItsFrame()
    {
        MainWindowDescription description;
        description.frame = QRect(100, 120, 900, 700);
        MainEngineWindow window(description, [](QString *) -> platform::AppEntryFunction { return &resizingEntry; });
        QCOMPARE(window.geometry(), description.frame);
        QVERIFY2(window.awake(), qPrintable(window.lastError()));
        QCOMPARE(window.geometry(), description.frame);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry().size(), description.frame.size());
        QCOMPARE(window.title(), QStringLiteral("Kolvani"));
    }

    void handedOverLaunchBringsTheWindowForward()
    {
        MainEngineWindow window({}, recordingLoader());
        QVERIFY(window.awake());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showMinimized();
        QWindow other;
        other.show();
        other.requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), &other);

        // A later launch without a link, blocking as a new process does before its event loop.
        auto handedOver = std::async(std::launch::async, [] {
            return handOverLaunch(
                {QStringLiteral("/usr/bin/Kolvani")}, defaultLinkServerName(), std::chrono::seconds(2));
        });
        QTRY_VERIFY(handedOver.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready);
        QVERIFY(handedOver.get());
        QVERIFY(window.isVisible());
        QVERIFY(!(window.windowStates() & Qt::WindowMinimized));
        QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
    }

    void defaultFrameFitsTheScreen()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const auto description = mainWindowDescriptionFor(screen);
        QVERIFY(screen->availableGeometry().contains(description.frame)
            || description.frame.size() == description.minimumSize);
        QCOMPARE(description.frame.center(), screen->availableGeometry().center());
    }

    void realAppShowsItsRootPage()
    {
        MainEngineWindow window;
        QVERIFY2(window.awake(), qPrintable(window.lastError()));
        auto *root = findRoot(window, QStringLiteral("veskRoot"));
        QVERIFY(root);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(root->width(), qreal(window.width()));
    }

    void missingAppIsReported()
    {
        QTemporaryDir empty;
        MainEngineWindow window({}, libraryAppLoader(empty.path()));
        QVERIFY(!window.awake());
        QVERIFY2(
            window.lastError().startsWith(QStringLiteral("App could not be loaded")), qPrintable(window.lastError()));
        // The plugins were still registered: the host's part does not depend on App.
        QCOMPARE(window.contentViewController()->registry().channels().size(), 14);
    }

    // Start-up work held for the first frame runs once, in order, whichever way the hold ends.
    void startupWorkWaitsForTheFirstFrame_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("first frame drawn") << QStringLiteral("frame");
        QTest::newRow("window destroyed unshown") << QStringLiteral("destroyed");
        QTest::newRow("window never shown") << QStringLiteral("fallback");
    }

    void startupWorkWaitsForTheFirstFrame()
    {
        QFETCH(QString, release);
        auto &gate = FirstFrameGate::instance();
        // The windows of earlier tests are gone: they hold nothing any more.
        QTRY_VERIFY_WITH_TIMEOUT(gate.isOpen(), 10000);
        QStringList ran;

        auto window = std::make_unique<MainEngineWindow>(MainWindowDescription{}, recordingLoader());
        QVERIFY(!gate.isOpen());
        gate.whenOpen([&] { ran << QStringLiteral("first"); });
        gate.whenOpen([&] { ran << QStringLiteral("second"); });
        QVERIFY(window->awake());
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty());

        if (release == QStringLiteral("fallback")) {
            // A short fallback, set only now: on a loaded machine waking the window may take longer.
            gate.holdUntilFirstFrame(window.get(), std::chrono::milliseconds(20));
        } else if (release == QStringLiteral("frame")) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        } else if (release == QStringLiteral("destroyed")) {
            window.reset();
        }
        QTRY_VERIFY_WITH_TIMEOUT(gate.isOpen(), 10000);
        QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        // Once open, work runs at once.
        gate.whenOpen([&] { ran << QStringLiteral("later"); });
        QCOMPARE(ran.size(), 3);
    }

    void closingTheLastWindowEndsTheProgram()
    {
        auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        configureHostApplication(*application);
        QVERIFY(application->quitOnLastWindowClosed());

        MainEngineWindow window;
        QVERIFY2(window.awake(), qPrintable(window.lastError()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool timedOut = false;
        QTimer::singleShot(50, &window, [&] { window.close(); });
        QTimer::singleShot(5000, application, [&] {
            timedOut = true;
            QCoreApplication::exit(99);
        });
        const int status = QCoreApplication::exec();
        QVERIFY2(!timedOut, "the event loop kept running after the last window closed");
        QCOMPARE(status, 0);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestMainEngineWindow)
#include "tst_main_engine_window.moc"
