// The Kolvani program closed by its window as a desktop closes it (WM_DELETE_WINDOW), on an X
// server of its own (Xvfb): signed out on its first page, and signed in on the stand-in, on home,
// on a module hub, and after the learner used a page that holds a plugin in the same run (a Hören
// recording or exam block playing, an examiner that speaks, a peer room, answer sounds, a text
// being written). Each time it ends with status 0, with no abort, and its preferences were closed
// (no log left beside the database).

#include "core/storage/ov_secure_storage.h"
#include "plugins/secure_store_plugin.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/machine_time.h"
#include "support/sanitizer_build.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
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

    // The window as shown (its 1280 × 800 frame), or a null image.
    [[nodiscard]] QImage grab(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_connection,
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 1280, 800, ~0u), nullptr),
            &std::free);
        if (!image || xcb_get_image_data_length(image.get()) < 1280 * 800 * 4)
            return {};
        return QImage(xcb_get_image_data(image.get()), 1280, 800, QImage::Format_RGB32).copy();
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

// The learner's own calls to the stand-in, past the program: what another device of hers did before.
class LearnerCalls {
public:
    LearnerCalls(const QString &baseUrl, const QString &accessToken)
        : m_client(optionsFor(baseUrl, accessToken))
    {
    }
    QJsonObject post(const QString &path, const QJsonObject &body = {})
    {
        return test::awaitTask(m_client.post(path, body)).data.toObject();
    }

private:
    static HttpClientOptions optionsFor(const QString &baseUrl, const QString &accessToken)
    {
        HttpClientOptions options;
        options.baseUrl = baseUrl;
        http_headers::set(options.headers, "Content-Type", "application/json");
        http_headers::set(options.headers, "Authorization", "Bearer " + accessToken.toUtf8());
        return options;
    }
    HttpClient m_client;
};

// The exam of the day started on another device, its first block handed in: its Hören block is next.
QString attemptWithHoerenNext(LearnerCalls &learner)
{
    const QString attemptId
        = learner.post(QStringLiteral("/api/exams/sessions/s-open/start")).value(QStringLiteral("id")).toString();
    if (attemptId.isEmpty())
        return {};
    const QString block = QStringLiteral("/api/exams/attempts/%1/blocks/LESEN_SPRACHBAUSTEINE/").arg(attemptId);
    (void)learner.post(block + QStringLiteral("start"));
    (void)learner.post(block + QStringLiteral("submit"), QJsonObject{{"answers", QJsonObject{}}});
    return attemptId;
}

} // namespace

class TestKolvaniQuit : public QObject {
    Q_OBJECT
private:
    QProcess m_xserver;
    QString m_display;

    // One run of the program: its data folders, its process and its window.
    struct Run {
        QTemporaryDir folders;
        QProcessEnvironment environment;
        QProcess kolvani;
        xcb_window_t window = 0;
        QString output() { return QString::fromLocal8Bit(kolvani.readAll()); }
    };

    void stopProcess(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(test::scaledMs(10000));
    }

    // The credential store as a device holds it: empty, or with Mira's session. Answers her
    // access token when signed in.
    static QString prepareCredentials(test::StandinScope &standin, bool signedIn)
    {
        host::KeychainSecureStorePlugin keychain;
        const QStringList keys{OvSecureStorage::authTokenKey, OvSecureStorage::refreshTokenKey,
            OvSecureStorage::userDataKey, OvSecureStorage::userIdKey, OvSecureStorage::userRoleKey};
        for (const QString &key : keys)
            test::awaitTask(keychain.remove(key));
        if (!signedIn)
            return {};
        const QJsonObject session
            = standin.signIn(QStringLiteral("mira.hoffmann@example.com"), QStringLiteral("Lernen-B1-2024"));
        const QJsonObject learner = session.value(QStringLiteral("student")).toObject();
        const QString accessToken = session.value(QStringLiteral("accessToken")).toString();
        if (learner.isEmpty() || accessToken.isEmpty())
            return {};
        test::awaitTask(keychain.write(OvSecureStorage::authTokenKey, accessToken));
        test::awaitTask(
            keychain.write(OvSecureStorage::refreshTokenKey, session.value(QStringLiteral("refreshToken")).toString()));
        test::awaitTask(keychain.write(
            OvSecureStorage::userDataKey, QString::fromUtf8(QJsonDocument(learner).toJson(QJsonDocument::Compact))));
        test::awaitTask(keychain.write(OvSecureStorage::userIdKey, learner.value(QStringLiteral("id")).toString()));
        test::awaitTask(keychain.write(OvSecureStorage::userRoleKey, learner.value(QStringLiteral("role")).toString()));
        return accessToken;
    }

    // Starts the program against the stand-in, with data folders of this run's own (the credential
    // store is the test's, its D-Bus session), and waits for its window. `drive` names a file of
    // steps the program plays once started (host/testing/test_drive.h), or is empty.
    void start(Run &run, test::StandinScope &standin, const QString &drive = {})
    {
        QVERIFY(run.folders.isValid());
        run.environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = run.folders.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            run.environment.insert(QString::fromLatin1(name), folder);
        }
        run.environment.insert(QStringLiteral("DISPLAY"), m_display);
        run.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        run.environment.insert(QStringLiteral("KOLVANI_TEST_API_BASE_URL"), standin.baseUrl());
        if (!drive.isEmpty())
            run.environment.insert(QStringLiteral("KOLVANI_TEST_DRIVE"), drive);
        if (test::underAddressSanitizer()) {
            // A use after free is what the sanitizer tree looks for here; what Qt Quick's caches
            // keep until exit is reported as leaked, and would fail every run. The speech service's
            // library finds each line of its voice list with strstr, which the checked strstr turns
            // quadratic (minutes with the thousand voices of the speech engine).
            const QString options = run.environment.value(QStringLiteral("ASAN_OPTIONS"));
            run.environment.insert(QStringLiteral("ASAN_OPTIONS"),
                (options.isEmpty() ? QString() : options + QLatin1Char(':'))
                    + QStringLiteral("detect_leaks=0:intercept_strstr=0"));
        }

        run.kolvani.setProcessEnvironment(run.environment);
        run.kolvani.setProcessChannelMode(QProcess::MergedChannels);
        run.kolvani.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Kolvani")), {});
        QVERIFY2(run.kolvani.waitForStarted(test::scaledMs(10000)), qPrintable(run.kolvani.errorString()));

        XClient x(m_display);
        QVERIFY(x.connected());
        QVERIFY2(test::waitFor([&] { return (run.window = x.windowTitled("Kolvani")) != 0; }, 20000),
            qPrintable(run.output()));
    }

    // Closes the window as the desktop's close button does; the program must end on its own with
    // status 0, having closed its preferences, and print no abort.
    void closeAndCheck(Run &run, const QString &printedBefore = {})
    {
        QVERIFY2(run.kolvani.state() == QProcess::Running, qPrintable(printedBefore + run.output()));
        XClient x(m_display);
        QVERIFY(x.connected());
        x.askToClose(run.window);
        QVERIFY2(run.kolvani.waitForFinished(test::scaledMs(30000)), "the program did not end after its window closed");
        const QString printed = printedBefore + run.output();
        QVERIFY2(run.kolvani.exitStatus() == QProcess::NormalExit && run.kolvani.exitCode() == 0,
            qPrintable(QStringLiteral("ended with %1 %2:\n%3")
                           .arg(run.kolvani.exitStatus() == QProcess::NormalExit ? "status" : "signal")
                           .arg(run.kolvani.exitCode())
                           .arg(printed)));
        for (const char *fault :
            {"QFontDatabase", "pure virtual method called", "terminate called", "AddressSanitizer"})
            QVERIFY2(!printed.contains(QLatin1String(fault)), qPrintable(printed));
        const QString database = QDir(run.environment.value(QStringLiteral("XDG_DATA_HOME")))
                                     .filePath("Kolvani/Kolvani/preferences.sqlite");
        QVERIFY2(QFile::exists(database), qPrintable(database));
        QVERIFY(!QFile::exists(database + QStringLiteral("-wal")));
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
        QVERIFY(prepareCredentials(standin, signedIn).isEmpty() != signedIn);
        Run run;
        start(run, standin);
        if (QTest::currentTestFailed())
            return;
        const auto stop = qScopeGuard([&] { stopProcess(run.kolvani); });

        XClient x(m_display);
        QVERIFY(x.connected());
        if (page == QLatin1String("start")) {
            // The first page asks the server nothing; it is built once a frame is drawn.
            QTest::qWait(test::scaledMs(2000));
        } else {
            // Home shows the learner's progress from the stand-in.
            QVERIFY2(test::waitFor([&] { return hasRequest(standin, "GET", "/api/progress/me"); }, 30000),
                qPrintable(run.output()));
            QTest::qWait(test::scaledMs(1500));
        }
        if (page == QLatin1String("listening")) {
            // The sidebar's practice entry, then the Hören card of the practice hub (1280 × 800),
            // below the offline banner when the connectivity probe finds no internet.
            const int below = x.isBannerAt(run.window, 640, 4) ? 40 : 0;
            QVERIFY2(test::waitFor(
                         [&] {
                             x.click(run.window, 78, 171 + below);
                             QTest::qWait(test::scaledMs(700));
                             x.click(run.window, 659, 180 + below);
                             return test::waitFor(
                                 [&] { return hasRequest(standin, "GET", "/api/listening/teils"); }, 3000);
                         },
                         40000),
                "the Hören hub did not open");
            QTest::qWait(test::scaledMs(1500));
        }
        closeAndCheck(run);
    }

    // The learner opens a page that holds a plugin (the player, speech, the peer room's socket and
    // camera, answer sounds, the preferences) and uses it; then the window is closed. `{attempt}` in
    // a step stands for an exam attempt whose Hören block is next.
    void closedAfterAPageThatHoldsAPlugin_data()
    {
        QTest::addColumn<QStringList>("steps");
        const QStringList practiceHoeren{QStringLiteral("go /listening"), QStringLiteral("tap vkModuleCard_1"),
            QStringLiteral("tap vkModuleConfigPracticeChip"), QStringLiteral("tap vkModuleConfigStart"),
            QStringLiteral("tap listeningPlayButton"), QStringLiteral("wait listeningAudioCard playing=true")};
        QTest::newRow("Hoeren practice, playing") << practiceHoeren;
        QTest::newRow("Hoeren practice, playing, then home")
            << (practiceHoeren + QStringList{QStringLiteral("go /home"), QStringLiteral("wait homePage")});
        QTest::newRow("exam-day Hoeren block, playing")
            << QStringList{QStringLiteral("go /exam-day/attempt/{attempt}/block/HOEREN"),
                   QStringLiteral("wait examHoerenCard playing=true")};
        QTest::newRow("Sprechen voice test, speaking") << QStringList{QStringLiteral("go /speaking/stt-sandbox"),
            QStringLiteral("wait speakingSttSandboxController ttsDiagnosed=true"),
            QStringLiteral("tap speakingSttSandboxTestVoice")};
        QTest::newRow("peer waiting room") << QStringList{QStringLiteral("go /speaking-peer"),
            QStringLiteral("tap speakingPeerHubCard_createRoom"), QStringLiteral("wait speakingPeerRoomCodePanel")};
        QTest::newRow("grammar QCM, answered") << QStringList{QStringLiteral("go /grammar-daily/qcm/exercise?level=1"),
            QStringLiteral("tap grammarOption_0"), QStringLiteral("tap grammarQcmButton"),
            QStringLiteral("wait grammarFxBack")};
        QTest::newRow("vocabulary quiz, answered") << QStringList{QStringLiteral("go /vocab/quiz"),
            QStringLiteral("tap vocabQuizOption0"), QStringLiteral("wait vocabQuizFeedback")};
        QTest::newRow("writing page, a text begun") << QStringList{QStringLiteral("go /writing/exercise?type=1"),
            QStringLiteral("type writingTextField Liebe Anna, vielen Dank für deine Nachricht."),
            QStringLiteral("wait writingTextField")};
    }
    void closedAfterAPageThatHoldsAPlugin()
    {
        QFETCH(QStringList, steps);

        test::StandinScope standin(QStringLiteral("tst_kolvani_quit"));
        const QString accessToken = prepareCredentials(standin, true);
        QVERIFY(!accessToken.isEmpty());
        if (steps.join(QLatin1Char('\n')).contains(QLatin1String("{attempt}"))) {
            LearnerCalls learner(standin.baseUrl(), accessToken);
            const QString attemptId = attemptWithHoerenNext(learner);
            QVERIFY(!attemptId.isEmpty());
            steps.replaceInStrings(QStringLiteral("{attempt}"), attemptId);
        }
        // The learner starts on home, where the signed-in app opens, and first answers the question
        // about usage statistics, which a new device asks over every page.
        steps = QStringList{QStringLiteral("wait homePage"), QStringLiteral("tap analyticsConsentDecline")} + steps;
        QTemporaryFile drive;
        QVERIFY(drive.open());
        drive.write(steps.join(QLatin1Char('\n')).toUtf8());
        drive.close();

        Run run;
        start(run, standin, drive.fileName());
        if (QTest::currentTestFailed())
            return;
        const auto stop = qScopeGuard([&] { stopProcess(run.kolvani); });
        QString printed;
        const bool reached = test::waitFor(
            [&] {
                printed += run.output();
                return printed.contains(QLatin1String("drive: done")) || run.kolvani.state() != QProcess::Running;
            },
            90000);
        if (!reached) {
            // Where it stood, for the one who reads the failure.
            XClient x(m_display);
            const QString shot
                = QDir(qEnvironmentVariable("VESK_SCREENSHOT_DIR", QStringLiteral(".")))
                      .filePath(QStringLiteral("tst_kolvani_quit_%1.png")
                                    .arg(QString::fromUtf8(QTest::currentDataTag())
                                             .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), "_")));
            QDir().mkpath(QFileInfo(shot).path());
            x.grab(run.window).save(shot);
            QFAIL(qPrintable(QStringLiteral("the program did not reach the page (see %1):\n%2").arg(shot, printed)));
        }
        QVERIFY2(printed.contains(QLatin1String("drive: done")), qPrintable(printed));
        // A moment on the page, as a learner stays.
        QTest::qWait(test::scaledMs(1000));
        closeAndCheck(run, printed);
    }
};

QTEST_MAIN(TestKolvaniQuit)
#include "tst_kolvani_quit.moc"
