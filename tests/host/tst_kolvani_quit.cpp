// The Kolvani program closed by its window as a desktop closes it (WM_DELETE_WINDOW), on an X
// server of its own (Xvfb): signed out on its first page, and signed in on the stand-in, on home
// and on a module hub. Each time it ends with status 0, and its preferences were closed (no log
// left beside the database).

#include "core/storage/ov_secure_storage.h"
#include "plugins/secure_store_plugin.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/machine_time.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace vesk;

namespace {

// A client of the X server the program runs on: finds its window and acts on it as the desktop
// and the learner's mouse would.
class XClient {
public:
    explicit XClient(const QString &display)
        : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
    }
    ~XClient() { xcb_disconnect(m_connection); }
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    [[nodiscard]] bool connected() const { return !xcb_connection_has_error(m_connection); }

    // The shown top-level window titled `title` (Qt's hidden windows may bear the name too), or 0.
    [[nodiscard]] xcb_window_t windowTitled(const QByteArray &title)
    {
        const xcb_window_t root = screen()->root;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr), &std::free);
        if (!tree)
            return 0;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name(
                xcb_get_property_reply(m_connection,
                    xcb_get_property(m_connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr),
                &std::free);
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(
                    m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr),
                &std::free);
            if (name && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && xcb_get_property_value_length(name.get()) == title.size()
                && std::memcmp(xcb_get_property_value(name.get()), title.constData(), title.size()) == 0)
                return children[i];
        }
        return 0;
    }

    // What a desktop sends when its close button is pressed.
    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    // A left click at `x`, `y` of the window.
    void click(xcb_window_t window, int x, int y)
    {
        for (const bool press : {true, false}) {
            xcb_button_press_event_t event{};
            event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
            event.detail = 1;
            event.root = screen()->root;
            event.event = window;
            event.event_x = event.root_x = static_cast<int16_t>(x);
            event.event_y = event.root_y = static_cast<int16_t>(y);
            event.same_screen = 1;
            event.state = press ? 0 : XCB_BUTTON_MASK_1;
            xcb_send_event(m_connection, 1, window, press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                reinterpret_cast<const char *>(&event));
        }
        xcb_flush(m_connection);
    }

    // Whether the pixel at `x`, `y` of the window has the banner's orange.
    [[nodiscard]] bool isBannerAt(xcb_window_t window, int x, int y)
    {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_connection,
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                    static_cast<int16_t>(y), 1, 1, ~0u),
                nullptr),
            &std::free);
        if (!image || xcb_get_image_data_length(image.get()) < 3)
            return false;
        const uint8_t *bgr = xcb_get_image_data(image.get());
        return bgr[2] > 200 && bgr[1] > 100 && bgr[1] < 180 && bgr[0] < 120;
    }

private:
    xcb_screen_t *screen() { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data; }
    xcb_atom_t atom(const char *name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection,
                xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t *m_connection;
};

bool hasRequest(test::StandinScope &standin, const QString &method, const QString &path)
{
    return !standin.requests(method, path).isEmpty();
}

} // namespace

class TestKolvaniQuit : public QObject {
    Q_OBJECT
private:
    QProcess m_xserver;
    QString m_display;

    void stopProcess(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(test::scaledMs(10000));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // An X server of this test's own on a free display, which it names on its output. The
        // screen is the window's default frame, so the window fills it.
        m_xserver.setProgram(QStringLiteral("Xvfb"));
        m_xserver.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_xserver.start();
        QVERIFY2(m_xserver.waitForStarted(test::scaledMs(10000)), qPrintable(m_xserver.errorString()));
        QVERIFY(test::waitFor(
            [this] { return m_xserver.canReadLine() || m_xserver.state() == QProcess::NotRunning; }, 20000));
        const QByteArray number = m_xserver.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb named no display");
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
    }

    void cleanupTestCase() { stopProcess(m_xserver); }

    void closedByItsWindowItEndsCleanly_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("page");
        QTest::newRow("signed out, first page") << false << "start";
        QTest::newRow("signed in, home") << true << "home";
        QTest::newRow("signed in, Hören hub") << true << "listening";
    }
    void closedByItsWindowItEndsCleanly()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, page);

        test::StandinScope standin(QStringLiteral("tst_kolvani_quit"));
        host::KeychainSecureStorePlugin keychain;
        const QStringList keys{OvSecureStorage::authTokenKey, OvSecureStorage::refreshTokenKey,
            OvSecureStorage::userDataKey, OvSecureStorage::userIdKey, OvSecureStorage::userRoleKey};
        for (const QString &key : keys)
            test::awaitTask(keychain.remove(key));
        if (signedIn) {
            const QJsonObject session
                = standin.signIn(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
            const QJsonObject learner = session.value(QStringLiteral("student")).toObject();
            QVERIFY(!learner.isEmpty());
            test::awaitTask(
                keychain.write(OvSecureStorage::authTokenKey, session.value(QStringLiteral("accessToken")).toString()));
            test::awaitTask(keychain.write(
                OvSecureStorage::refreshTokenKey, session.value(QStringLiteral("refreshToken")).toString()));
            test::awaitTask(keychain.write(OvSecureStorage::userDataKey,
                QString::fromUtf8(QJsonDocument(learner).toJson(QJsonDocument::Compact))));
            test::awaitTask(keychain.write(OvSecureStorage::userIdKey, learner.value(QStringLiteral("id")).toString()));
            test::awaitTask(
                keychain.write(OvSecureStorage::userRoleKey, learner.value(QStringLiteral("role")).toString()));
        }

        // Data folders of this run's own; the credential store is the test's (its D-Bus session).
        QTemporaryDir folders;
        QVERIFY(folders.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = folders.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            environment.insert(QString::fromLatin1(name), folder);
        }
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("KOLVANI_TEST_API_BASE_URL"), standin.baseUrl());

        QProcess kolvani;
        kolvani.setProcessEnvironment(environment);
        kolvani.setProcessChannelMode(QProcess::MergedChannels);
        kolvani.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Kolvani")), {});
        QVERIFY2(kolvani.waitForStarted(test::scaledMs(10000)), qPrintable(kolvani.errorString()));
        const auto output = [&kolvani] { return QString::fromLocal8Bit(kolvani.readAll()); };
        const auto stop = qScopeGuard([&] { stopProcess(kolvani); });

        XClient x(m_display);
        QVERIFY(x.connected());
        xcb_window_t window = 0;
        QVERIFY2(test::waitFor([&] { return (window = x.windowTitled("Kolvani")) != 0; }, 20000), qPrintable(output()));

        if (page == QLatin1String("start")) {
            // The first page asks the server nothing; it is built once a frame is drawn.
            QTest::qWait(test::scaledMs(2000));
        } else {
            // Home shows the learner's progress from the stand-in.
            QVERIFY2(test::waitFor([&] { return hasRequest(standin, "GET", "/api/progress/me"); }, 30000),
                qPrintable(output()));
            QTest::qWait(test::scaledMs(1500));
        }
        if (page == QLatin1String("listening")) {
            // The sidebar's practice entry, then the Hören card of the practice hub (1280 × 800),
            // below the offline banner when the connectivity probe finds no internet.
            const int below = x.isBannerAt(window, 640, 4) ? 40 : 0;
            QVERIFY2(test::waitFor(
                         [&] {
                             x.click(window, 78, 171 + below);
                             QTest::qWait(test::scaledMs(700));
                             x.click(window, 659, 180 + below);
                             return test::waitFor(
                                 [&] { return hasRequest(standin, "GET", "/api/listening/teils"); }, 3000);
                         },
                         40000),
                "the Hören hub did not open");
            QTest::qWait(test::scaledMs(1500));
        }
        QVERIFY2(kolvani.state() == QProcess::Running, qPrintable(output()));

        x.askToClose(window);
        QVERIFY2(kolvani.waitForFinished(test::scaledMs(30000)), "the program did not end after its window closed");
        const QString printed = output();
        QVERIFY2(kolvani.exitStatus() == QProcess::NormalExit && kolvani.exitCode() == 0,
            qPrintable(QStringLiteral("ended with %1 %2:\n%3")
                           .arg(kolvani.exitStatus() == QProcess::NormalExit ? "status" : "signal")
                           .arg(kolvani.exitCode())
                           .arg(printed)));
        QVERIFY2(!printed.contains(QLatin1String("QFontDatabase")), qPrintable(printed));
        // The preferences were closed: their log went into the database file.
        const QString database
            = QDir(environment.value(QStringLiteral("XDG_DATA_HOME"))).filePath("Kolvani/Kolvani/preferences.sqlite");
        QVERIFY2(QFile::exists(database), qPrintable(database));
        QVERIFY(!QFile::exists(database + QStringLiteral("-wal")));
    }
};

QTEST_MAIN(TestKolvaniQuit)
#include "tst_kolvani_quit.moc"
