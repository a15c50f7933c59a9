// Kolvani's performance figures in one run, each beside its baseline: start-up and memory
// against a bare Qt Quick Controls window, a route change, a preferences write with more or
// less else stored, an offline-queue enqueue as the queue grows, the stored-record readers
// against QJsonDocument, and an HTTP round trip over loopback against a raw socket.
//
// Run on demand (not a test): build/bin/kolvani_bench. It works in a scratch HOME and XDG
// folders of its own and starts itself again for the start-up figures, so each start is cold.

#include "core/network/transport/http_client.h"
#include "core/storage/local_store_support.h"
#include "core/sync/offline_submit_queue.h"
#include "engine_view_controller.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "host_application.h"
#include "main_engine_window.h"
#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/preferences.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vesk;

namespace {

QElapsedTimer processClock;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of each of `runs` calls of `work`.
std::vector<double> timeEach(int runs, const std::function<void(int)> &work)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work(i);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void row(const char *figure, double value, const char *unit, double baseline, const char *against)
{
    std::printf("%-44s %10.2f %-5s  %6.2fx %s\n", figure, value, unit, baseline > 0 ? value / baseline : 0.0, against);
    std::fflush(stdout);
}

// --- start-up (in a child process of its own) ---

QObject *findRouter(QQuickItem *item)
{
    if (!item)
        return nullptr;
    const QVariant router = item->property("router");
    if (auto *object = router.value<QObject *>())
        return object;
    for (QQuickItem *child : item->childItems()) {
        if (QObject *found = findRouter(child))
            return found;
    }
    return nullptr;
}

// Prints "frame <ms> rss <kB> route <ms>" once the window has shown its first frame, has idled
// and (for the app) has changed routes a few times.
int startupProbe(int argc, char **argv, bool app)
{
    QGuiApplication application(argc, argv);
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlApplicationEngine> engine;
    if (app) {
        host::configureHostApplication(application);
        auto main
            = std::make_unique<host::MainEngineWindow>(host::mainWindowDescriptionFor(QGuiApplication::primaryScreen()),
                host::libraryAppLoader(QCoreApplication::applicationDirPath()));
        if (!main->awake()) {
            std::fprintf(stderr, "the app did not start: %s\n", qPrintable(main->lastError()));
            return 1;
        }
        window = std::move(main);
    } else {
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->loadData("import QtQuick\nimport QtQuick.Controls\n"
                         "ApplicationWindow { width: 1280; height: 800; visible: false\n"
                         "  Button { anchors.centerIn: parent; text: \"Kolvani\" } }");
        if (engine->rootObjects().isEmpty())
            return 1;
        window.reset(qobject_cast<QQuickWindow *>(engine->rootObjects().first()));
    }

    double firstFrame = -1;
    double routeMs = -1;
    QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] {
        if (firstFrame < 0)
            firstFrame = processClock.nsecsElapsed() / 1e6;
    });
    window->show();

    QTimer::singleShot(1500, &application, [&] {
        const qint64 rss = residentKilobytes();
        QObject *router = app ? findRouter(window->contentItem()) : nullptr;
        if (router) {
            // From go() until the frame that shows the new page.
            std::vector<double> changes;
            const QStringList locations{QStringLiteral("/listening"), router->property("currentLocation").toString()};
            for (int i = 0; i < 10; ++i) {
                QElapsedTimer clock;
                clock.start();
                QEventLoop frame;
                const auto connection
                    = QObject::connect(window.get(), &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
                QMetaObject::invokeMethod(
                    router, "go", Q_ARG(QString, locations.at(i % 2)), Q_ARG(QVariant, QVariant()));
                window->update();
                QTimer::singleShot(2000, &frame, &QEventLoop::quit);
                frame.exec();
                QObject::disconnect(connection);
                changes.push_back(clock.nsecsElapsed() / 1e6);
            }
            routeMs = median(changes);
        }
        std::printf("frame %.2f rss %lld route %.2f\n", firstFrame, static_cast<long long>(rss), routeMs);
        std::fflush(stdout);
        if (engine)
            (void)window.release(); // the engine owns it
        QCoreApplication::quit();
    });
    return QGuiApplication::exec();
}

struct Startup {
    double frame = 0;
    double rss = 0;
    double route = 0;
};

Startup measureStartup(const QString &kind, const QProcessEnvironment &environment)
{
    std::vector<double> frames;
    std::vector<double> rss;
    std::vector<double> routes;
    for (int run = 0; run < 5; ++run) {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-probe"), kind});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
            std::fprintf(stderr, "start-up probe %s failed: %s\n", qPrintable(kind),
                probe.readAllStandardError().right(2000).constData());
            continue;
        }
        const QList<QByteArray> words = probe.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (words.size() < 6)
            continue;
        frames.push_back(words.at(1).toDouble());
        rss.push_back(words.at(3).toDouble());
        routes.push_back(words.at(5).toDouble());
    }
    return {median(frames), median(rss), median(routes)};
}

// --- preferences and stores (in this process) ---

// The store the app registers, through its registration entry.
platform::PreferencesPlugin *openPreferences()
{
    static platform::PluginRegistry registry;
    host::registerPreferencesPlugin(*registry.registrarForPlugin(QStringLiteral("preferences")));
    return registry.find<platform::PreferencesPlugin>(platform::channels::preferences);
}

void removeEverything(platform::PreferencesPlugin &preferences)
{
    for (const QString &key : preferences.keys())
        preferences.remove(key);
}

// `megabytes` of other content in cache-sized entries of 256 kB.
void fill(platform::PreferencesPlugin &preferences, int megabytes)
{
    const QString chunk(128 * 1024, QLatin1Char('x')); // 256 kB as UTF-16
    for (int i = 0; i < megabytes * 4; ++i)
        preferences.setString(QStringLiteral("bench_cache_%1").arg(i), chunk + QString::number(i));
}

OfflineSubmitQueueItem queueItem(int i)
{
    OfflineSubmitQueueItem item;
    item.attemptId = QStringLiteral("6f1c2a40-0d7e-4b8a-9c3f-%1").arg(i, 12, 10, QLatin1Char('0'));
    item.module = QStringLiteral("reading");
    item.endpoint = QStringLiteral("/api/reading/submit");
    QJsonArray answers;
    for (int a = 0; a < 10; ++a)
        answers.append(QJsonObject{{QStringLiteral("questionId"), QStringLiteral("q%1").arg(a)},
            {QStringLiteral("answer"), QStringLiteral("b")}});
    item.body = QJsonObject{{QStringLiteral("attemptId"), item.attemptId}, {QStringLiteral("answers"), answers},
        {QStringLiteral("durationSeconds"), 612}};
    item.queuedAtIso = QStringLiteral("2026-03-01T10:00:00.000Z");
    item.teilId = QStringLiteral("2");
    item.localScore = 80;
    return item;
}

// --- HTTP round trip (in this process, against a Qt HTTP server on loopback) ---

struct Server {
    QHttpServer http;
    quint16 port = 0;
    Server()
    {
        http.route(QStringLiteral("/echo"), [](const QHttpServerRequest &request) {
            return QHttpServerResponse(QByteArrayLiteral("application/json"),
                request.body().isEmpty() ? QByteArrayLiteral("{\"ok\":true}") : request.body());
        });
        port = http.listen(QHostAddress::LocalHost);
    }
};

template <typename T> T await(QCoro::Task<T> task)
{
    std::optional<T> result;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
        }
    }());
    return *result;
}

double rawRoundTripHere(quint16 port, const QByteArray &method, int runs, const QByteArray &posted)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray body = method == "POST" ? posted : QByteArray();
    QByteArray request = method + " /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!body.isEmpty())
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "\r\n" + body;
    return median(timeEach(runs, [&](int) {
        socket.write(request);
        socket.flush();
        QByteArray answer;
        while (true) {
            if (!socket.waitForReadyRead(5000))
                return;
            answer += socket.readAll();
            const qsizetype head = answer.indexOf("\r\n\r\n");
            if (head < 0)
                continue;
            const qsizetype lengthAt = answer.toLower().indexOf("content-length:");
            const qsizetype length = lengthAt < 0
                ? 0
                : answer.mid(lengthAt + 15, answer.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
            if (answer.size() >= head + 4 + length)
                return;
        }
    }));
}

// The same exchange written by hand on one kept-alive socket: what loopback costs. It blocks,
// so it runs on a thread of its own while this one's event loop serves.
double rawRoundTrip(quint16 port, const QByteArray &method, int runs, const QByteArray &posted = "{\"a\":1}")
{
    double result = 0;
    QEventLoop serving;
    std::unique_ptr<QThread> client(QThread::create([&] { result = rawRoundTripHere(port, method, runs, posted); }));
    QObject::connect(client.get(), &QThread::finished, &serving, &QEventLoop::quit);
    client->start();
    serving.exec();
    client->wait();
    return result;
}

int runBench(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir scratch;
    for (const char *folder : {"home", "config", "data", "cache", "runtime"})
        QDir(scratch.path()).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(
        scratch.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto place = [&](const char *variable, const char *folder) {
        const QString path = scratch.filePath(QString::fromLatin1(folder));
        environment.insert(QString::fromLatin1(variable), path);
        qputenv(variable, path.toLocal8Bit());
    };
    place("HOME", "home");
    place("XDG_CONFIG_HOME", "config");
    place("XDG_DATA_HOME", "data");
    place("XDG_CACHE_HOME", "cache");
    place("XDG_RUNTIME_DIR", "runtime");
    QCoreApplication::setOrganizationName(QStringLiteral("KolvaniBench"));
    QCoreApplication::setApplicationName(QStringLiteral("kolvani_bench"));

    // Sections named on the command line, or all of them.
    QStringList sections = QCoreApplication::arguments().mid(1);
    const auto runs
        = [&](const char *section) { return sections.isEmpty() || sections.contains(QString::fromLatin1(section)); };
    std::printf("%-44s %10s %-5s  %7s %s\n", "figure", "value", "", "ratio", "against");

    // Start-up and memory.
    if (runs("startup")) {
        const Startup bare = measureStartup(QStringLiteral("bare"), environment);
        const Startup app = measureStartup(QStringLiteral("app"), environment);
        row("first frame", app.frame, "ms", bare.frame, "a bare Qt Quick Controls window");
        row("idle RSS", app.rss / 1024.0, "MB", bare.rss / 1024.0, "a bare Qt Quick Controls window");
        row("route change (go to the frame shown)", app.route, "ms", 16.7, "one frame at 60 Hz");
    }

    // Preferences: one small write with more or less else stored.
    auto preferences = openPreferences();
    double writeAtZero = 0;
    for (const int megabytes : runs("store") ? QList<int>{0, 1, 4} : QList<int>{}) {
        removeEverything(*preferences);
        fill(*preferences, megabytes);
        const double write = median(
            timeEach(100, [&](int i) { preferences->setBool(QStringLiteral("vesk_bench_flag"), i % 2 == 0); }));
        if (megabytes == 0)
            writeAtZero = write;
        const QByteArray figure = "preferences setBool, " + QByteArray::number(megabytes) + " MB else stored";
        row(figure.constData(), write, "ms", writeAtZero, "the write with nothing else stored");
    }
    removeEverything(*preferences);

    // Offline queue: one enqueue as the queue grows.
    double enqueueAtHundred = 0;
    QString queueText;
    for (const int size : runs("queue") || runs("reader") ? QList<int>{100, 1000, 5000} : QList<int>{}) {
        removeEverything(*preferences);
        // The queue as it stands on disk after `size` enqueues, written at once.
        QByteArray text = "[";
        for (int i = 0; i < size; ++i)
            text += (i ? "," : "") + queueItem(i).toJsonText();
        preferences->setString(OfflineSubmitQueue::storageKey, QString::fromUtf8(text + "]"));
        OfflineSubmitQueue queue(preferences);
        (void)queue.loadAll();
        const double enqueue = median(timeEach(20, [&](int i) { queue.enqueue(queueItem(size + i)); }));
        if (size == 100)
            enqueueAtHundred = enqueue;
        const QByteArray figure = "queue enqueue at " + QByteArray::number(size) + " items";
        row(figure.constData(), enqueue, "ms", enqueueAtHundred, "the enqueue at 100 items");
        // What writing the entry alone costs: the floor for an enqueue of a list stored whole.
        const QString whole = preferences->getString(OfflineSubmitQueue::storageKey).value_or(QString());
        const double write = median(timeEach(20, [&](int i) {
            preferences->setString(QStringLiteral("bench_copy"), i % 2 ? whole : whole + QLatin1Char(' '));
        }));
        const QByteArray writeFigure
            = "  the entry's write alone (" + QByteArray::number(whole.toUtf8().size() / 1024) + " kB)";
        row(writeFigure.constData(), write, "ms", enqueue, "the enqueue");
        preferences->remove(QStringLiteral("bench_copy"));
        if (size == 1000)
            queueText = preferences->getString(OfflineSubmitQueue::storageKey).value_or(QString());
    }
    removeEverything(*preferences);

    // The listening payloads of 60 model-test Teile in their one entry: one read, one save.
    if (runs("payloads")) {
        ListeningExerciseLocalStorage store(preferences);
        const auto payload = [](int n) {
            QJsonArray questions;
            for (int q = 0; q < 10; ++q) {
                QJsonArray options;
                for (int o = 0; o < 4; ++o)
                    options.append(QJsonObject{{"id", QStringLiteral("o%1").arg(o)},
                        {"label", QStringLiteral("Antwort %1 zur Frage %2").arg(o).arg(q)}});
                questions.append(QJsonObject{{"id", QStringLiteral("q%1").arg(q)},
                    {"prompt", QStringLiteral("Was sagt die Sprecherin über den Termin %1?").arg(q)},
                    {"options", options}});
            }
            return ListeningExercisePayload::fromJson(QJsonObject{{"contentRevision", QStringLiteral("r%1").arg(n)},
                {"audioId", QStringLiteral("audio-%1").arg(n)}, {"durationMinutes", 12}, {"playsAllowed", 2},
                {"questions", questions}});
        };
        for (int n = 0; n < 60; ++n)
            store.savePayload(QString::number(n % 5 + 1), payload(n), n / 5 + 1);
        const double read = median(timeEach(30, [&](int i) {
            (void)ListeningExerciseLocalStorage(preferences).readPayload(QString::number(i % 5 + 1), i % 12 + 1);
        }));
        const double save
            = median(timeEach(30, [&](int i) { store.savePayload(QStringLiteral("3"), payload(100 + i), 7); }));
        row("listening payloads (60): one read", read, "ms", save, "one save");
        row("listening payloads (60): one save", save, "ms", read, "one read");
        removeEverything(*preferences);
    }

    // Readers: the stored queue and one stored value, against Qt's parse of the same bytes.
    if (runs("reader")) {
        const QByteArray bytes = queueText.toUtf8();
        const double megabytes = bytes.size() / (1024.0 * 1024.0);
        const double bare = median(timeEach(30, [&](int) { (void)QJsonDocument::fromJson(bytes); }));
        preferences->setString(OfflineSubmitQueue::storageKey, queueText);
        const double queueRead = median(timeEach(30, [&](int) { (void)OfflineSubmitQueue(preferences).loadAll(); }));
        const double decodeFresh = median(
            timeEach(30, [&](int) { (void)store_json::decode(QString(queueText.constData(), queueText.size())); }));
        const double decodeAgain = median(timeEach(
            30, [&](int) { (void)store_json::decode(preferences->getString(OfflineSubmitQueue::storageKey)); }));
        std::printf(
            "%-44s %10.1f %-5s\n", "QJsonDocument::fromJson (1,000 queue items)", megabytes / (bare / 1000), "MB/s");
        row("reader: queue items read from the store", queueRead, "ms", bare, "QJsonDocument::fromJson");
        row("reader: store_json::decode, a new text", decodeFresh, "ms", bare, "QJsonDocument::fromJson");
        row("reader: store_json::decode, the same entry", decodeAgain, "ms", bare, "QJsonDocument::fromJson");
        removeEverything(*preferences);
    }

    // HTTP: one request over loopback through our client, against the raw exchange.
    if (runs("http")) {
        Server server;
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.port);
        options.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
        HttpClient client(options);
        (void)await(client.get(QStringLiteral("/echo"))); // the connection stands from here on
        const double get = median(timeEach(30, [&](int) { (void)await(client.get(QStringLiteral("/echo"))); }));
        const double post = median(timeEach(30, [&](int) {
            (void)await(client.post(QStringLiteral("/echo"), QJsonObject{{"a", 1}}));
        }));
        const double rawGet = rawRoundTrip(server.port, "GET", 30);
        const double rawPost = rawRoundTrip(server.port, "POST", 30);
        row("HTTP GET round trip (HttpClient)", get, "ms", rawGet, "a raw socket");
        row("HTTP POST round trip (HttpClient)", post, "ms", rawPost, "a raw socket");
        // A body beyond the 16 kB that go out with the head (see Performance in the docs).
        const QString text(20 * 1024, QLatin1Char('x'));
        const QByteArray large = QJsonDocument(QJsonObject{{"text", text}}).toJson(QJsonDocument::Compact);
        const double postLarge = median(timeEach(10, [&](int) {
            (void)await(client.post(QStringLiteral("/echo"), QJsonObject{{"text", text}}));
        }));
        const double rawLarge = rawRoundTrip(server.port, "POST", 10, large);
        row("HTTP POST of 20 kB (HttpClient)", postLarge, "ms", rawLarge, "a raw socket");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    processClock.start();
    if (argc >= 3 && qstrcmp(argv[1], "--startup-probe") == 0)
        return startupProbe(argc, argv, qstrcmp(argv[2], "app") == 0);
    return runBench(argc, argv);
}
