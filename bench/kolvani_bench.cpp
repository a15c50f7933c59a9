// Kolvani's performance figures in one run, each beside its baseline: start-up, memory, mapped
// libraries and idle CPU against a bare Qt Quick window (its own executable), route changes, a
// preferences write with more or less else stored, an offline-queue enqueue as the queue grows
// and its sending, attempt saves and refreshes with 2,000 stored, the stored-record readers
// against QJsonDocument, and an HTTP round trip over loopback against a raw socket.
//
// Run on demand (not a test): build/bin/kolvani_bench [sections]. It works in a scratch HOME and
// XDG folders of its own; the start-up figures come from the probes beside it
// (kolvani_bench_app, kolvani_bench_bare), each start a cold process.

#include "core/network/transport/http_client.h"
#include "core/storage/local_store_support.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "main_engine_window.h"
#include "plugins/plugin_registrations.h"
#include "plugins/preferences_plugin.h"
#include "startup_probe.h"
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

void row(const char *figure, double value, const char *unit, double baseline, const char *against)
{
    std::printf("%-44s %10.2f %-5s  %6.2fx %s\n", figure, value, unit, baseline > 0 ? value / baseline : 0.0, against);
    std::fflush(stdout);
}

// --- start-up (in child processes: the app's probe and the bare window's) ---

struct Startup {
    double frame = 0; // launch to the first frame
    double rss = 0; // kB, once settled
    double libraries = 0;
    double librariesAtFirstFrame = 0;
    double route = 0;
    double idleCpu = 0; // ms of CPU over the idle period
    double idleFrames = 0;
};

// The medians of `runs` cold starts of `program` (beside this one) with `arguments`.
Startup measureStartup(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, int runs = 5)
{
    std::vector<double> frames, rss, libraries, frameLibraries, routes, idle, idleFrames;
    for (int run = 0; run < runs; ++run) {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        const double launched = bench::monotonicMs();
        probe.start(QDir(QCoreApplication::applicationDirPath()).filePath(program), arguments);
        if (!probe.waitForFinished(120000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
            std::fprintf(stderr, "start-up probe %s failed: %s\n", qPrintable(program),
                probe.readAllStandardError().right(2000).constData());
            continue;
        }
        QMap<QByteArray, double> values;
        const QList<QByteArray> words = probe.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        for (qsizetype i = 0; i + 1 < words.size(); i += 2)
            values.insert(words.at(i), words.at(i + 1).toDouble());
        frames.push_back(values.value("frame") - launched);
        rss.push_back(values.value("rss"));
        libraries.push_back(values.value("libs"));
        frameLibraries.push_back(values.value("framelibs"));
        routes.push_back(values.value("route"));
        idle.push_back(values.value("idle"));
        idleFrames.push_back(values.value("frames"));
    }
    return {median(frames), median(rss), median(libraries), median(frameLibraries), median(routes), median(idle),
        median(idleFrames)};
}

// A fresh data folder for each kind of start: a new device, or one that has seen the intro.
QProcessEnvironment freshDevice(const QProcessEnvironment &environment, const QString &folder)
{
    QProcessEnvironment fresh = environment;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fresh.insert(QStringLiteral("XDG_DATA_HOME"), folder);
    return fresh;
}

// --- preferences and stores (in this process) ---

// The store the app registers, through its registration entry, in `registry` (which must go
// before the application object: Qt SQL's globals go with it).
platform::PreferencesPlugin *openPreferences(platform::PluginRegistry &registry)
{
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

// --- attempt stores (in this process) ---

ExerciseAttempt benchAttempt(int n)
{
    ExerciseAttempt attempt;
    attempt.id = QStringLiteral("3f2a9c10-5b7e-4d21-8c6f-%1").arg(n, 12, 10, QLatin1Char('0'));
    attempt.date = QStringLiteral("2026-02-%1T10:15:00.000Z").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    attempt.score = n % 101;
    attempt.feedback = QStringLiteral("Gut gemacht, achten Sie auf die Details.");
    attempt.durationSeconds = 600 + n % 300;
    return attempt;
}

QMap<QString, QString> benchAnswers(int n)
{
    QMap<QString, QString> answers;
    for (int q = 0; q < 10; ++q)
        answers.insert(QStringLiteral("q%1").arg(q), QString(QChar(u'a' + (n + q) % 3)));
    return answers;
}

QList<CorrectionRow> benchRows(int n)
{
    QList<CorrectionRow> rows;
    for (int q = 0; q < 10; ++q)
        rows.append({QStringLiteral("Aussage %1 zum Text über die Reise").arg(q), QStringLiteral("richtig"),
            (n + q) % 2 ? QStringLiteral("richtig") : QStringLiteral("falsch"), (n + q) % 2 == 1});
    return rows;
}

// One module's store: fill it, save one attempt more, refresh one Teil unchanged.
struct AttemptStoreBench {
    const char *name;
    std::function<void(const QString &teil, int n)> save;
    std::function<QList<ExerciseAttempt>(const QString &teil)> read;
    std::function<void(const QString &teil, const QList<ExerciseAttempt> &)> replace;
    QString key;
};

// The entry of one Teil's attempts as 20 Teile of the same attempts (2,000 for 100), in the order
// Qt's objects keep their keys in.
QString twentyTeile(const QString &oneTeil)
{
    const QString list = oneTeil.mid(oneTeil.indexOf(QLatin1Char('[')),
        oneTeil.lastIndexOf(QLatin1Char(']')) - oneTeil.indexOf(QLatin1Char('[')) + 1);
    QStringList teile;
    for (int t = 1; t <= 20; ++t)
        teile.append(QStringLiteral("\"%1\":%2").arg(t).arg(list));
    teile.sort();
    return QLatin1Char('{') + teile.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The offline queue's entry holding `count` items.
QString queueOf(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + queueItem(i).toJsonText();
    return QString::fromUtf8(text + "]");
}

// A device's data folder holding what a busy learner's does: 5,000 queued answers and 2,000
// attempts in each of the listening, reading and gap-text histories (in the app's own database).
void fillDevice(const QString &dataFolder)
{
    host::SqlitePreferencesPlugin stored(dataFolder + QStringLiteral("/Kolvani/Kolvani/preferences.sqlite"));
    const PracticeStorageBucket bucket{PracticeExperienceMode::account, PracticeContext::module};
    for (int n = 0; n < 100; ++n) {
        ListeningAttemptsLocalStorage(bucket, &stored)
            .upsertAttempt(QStringLiteral("1"), benchAttempt(n), benchAnswers(n), benchAnswers(n + 1), 7, 10, false);
        ReadingAttemptsLocalStorage(bucket, &stored)
            .appendAttempt(QStringLiteral("1"), benchAttempt(n), benchAnswers(n), benchRows(n), 7, 10, false);
        SprachbausteineAttemptsLocalStorage(bucket, &stored)
            .appendAttempt(QStringLiteral("1"), benchAttempt(n), benchAnswers(n), benchRows(n), 7, 10, false);
    }
    for (const QString &key : {ListeningAttemptsLocalStorage(bucket, &stored).entryKey(),
             ReadingAttemptsLocalStorage(bucket, &stored).entryKey(),
             SprachbausteineAttemptsLocalStorage(bucket, &stored).entryKey()})
        stored.setString(key, twentyTeile(stored.getString(key).value_or(QString())));
    stored.setString(OfflineSubmitQueue::storageKey, queueOf(5000));
    stored.setBool(QStringLiteral("start_seen"), true); // what --intro-seen writes, without opening it twice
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

    // Start-up, memory and libraries: the app on a new device (the first-run intro) and on one
    // that has seen it (the landing page), each against the bare window at the same size.
    const QSize size = host::mainWindowDescriptionFor(QGuiApplication::primaryScreen()).frame.size();
    const QStringList sized{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    const QString bareProbe = QStringLiteral("kolvani_bench_bare");
    const QString appProbe = QStringLiteral("kolvani_bench_app");
    const QString devices = scratch.filePath(QStringLiteral("devices"));
    if (runs("startup")) {
        const Startup bare = measureStartup(bareProbe, sized, environment);
        const Startup intro = measureStartup(appProbe, sized, freshDevice(environment, devices + "/new"));
        // The intro is seen from the first start on; the route goes between the landing and
        // sign-in pages (the pages one reaches signed out).
        const QProcessEnvironment seen = freshDevice(environment, devices + "/seen");
        const Startup landing = measureStartup(appProbe,
            sized + QStringList{QStringLiteral("--intro-seen"), QStringLiteral("--routes"), QStringLiteral("/login,/")},
            seen);
        const char *against = "the bare window";
        row("first frame, new device (intro)", intro.frame, "ms", bare.frame, against);
        row("first frame, intro seen (landing)", landing.frame, "ms", bare.frame, against);
        row("RSS after 1.5 s, intro", intro.rss / 1024.0, "MB", bare.rss / 1024.0, against);
        row("RSS after 1.5 s, landing", landing.rss / 1024.0, "MB", bare.rss / 1024.0, against);
        row("libraries mapped at the first frame, intro", intro.librariesAtFirstFrame, "", bare.librariesAtFirstFrame,
            against);
        row("libraries mapped after 1.5 s, intro", intro.libraries, "", bare.libraries, against);
        row("route change, go() to the page shown", landing.route, "ms", 16.7, "one frame at 60 Hz");
        // The same start with 5,000 queued answers and 2,000 attempts per module stored.
        const QProcessEnvironment busy = freshDevice(environment, devices + "/busy");
        fillDevice(busy.value(QStringLiteral("XDG_DATA_HOME")));
        const Startup loaded = measureStartup(appProbe, sized, busy);
        const char *empty = "the same start, nothing stored";
        row("first frame, landing, with data stored", loaded.frame, "ms", landing.frame, empty);
        row("RSS after 1.5 s, landing, with data stored", loaded.rss / 1024.0, "MB", landing.rss / 1024.0, empty);
    }

    // Idle at rest: CPU and frames over 5 s after 12 s of rest (longer than the intro's breath).
    if (runs("idle")) {
        const QStringList resting = sized
            + QStringList{QStringLiteral("--rest-ms"), QStringLiteral("12000"), QStringLiteral("--idle-ms"),
                QStringLiteral("5000")};
        const Startup bare = measureStartup(bareProbe, resting, environment, 3);
        const Startup intro = measureStartup(appProbe, resting, freshDevice(environment, devices + "/idle-new"), 3);
        const Startup landing = measureStartup(appProbe, resting + QStringList{QStringLiteral("--intro-seen")},
            freshDevice(environment, devices + "/idle-seen"), 3);
        const char *against = "the bare window";
        row("idle CPU over 5 s, intro", intro.idleCpu, "ms", bare.idleCpu, against);
        row("idle CPU over 5 s, landing", landing.idleCpu, "ms", bare.idleCpu, against);
        row("frames drawn over 5 s at rest, intro", intro.idleFrames, "", bare.idleFrames, against);
        row("frames drawn over 5 s at rest, landing", landing.idleFrames, "", bare.idleFrames, against);
        row("RSS at rest, intro", intro.rss / 1024.0, "MB", bare.rss / 1024.0, against);
    }

    // Preferences: one small write with more or less else stored.
    platform::PluginRegistry registry;
    auto preferences = openPreferences(registry);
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

    // Attempt stores: 2,000 attempts in a module's entry (20 Teile of 100), one save more and a
    // refresh of one Teil that changes nothing (what each of a catalogue's history refreshes
    // costs in the store).
    if (runs("attempts")) {
        const std::vector<AttemptStoreBench> stores{
            {"listening",
                [&](const QString &teil, int n) {
                    ListeningAttemptsLocalStorage(PracticeStorageBucket{}, preferences)
                        .upsertAttempt(teil, benchAttempt(n), benchAnswers(n), benchAnswers(n + 1), 7, 10, n % 2 == 1);
                },
                [&](const QString &teil) {
                    return ListeningAttemptsLocalStorage(PracticeStorageBucket{}, preferences).getAttempts(teil);
                },
                [&](const QString &teil, const QList<ExerciseAttempt> &attempts) {
                    ListeningAttemptsLocalStorage(PracticeStorageBucket{}, preferences).replaceAttempts(teil, attempts);
                },
                ListeningAttemptsLocalStorage(PracticeStorageBucket{}, preferences).entryKey()},
            {"reading",
                [&](const QString &teil, int n) {
                    ReadingAttemptsLocalStorage(PracticeStorageBucket{}, preferences)
                        .appendAttempt(teil, benchAttempt(n), benchAnswers(n), benchRows(n), 7, 10, n % 2 == 1);
                },
                [&](const QString &teil) {
                    return ReadingAttemptsLocalStorage(PracticeStorageBucket{}, preferences).getAttempts(teil);
                },
                [&](const QString &teil, const QList<ExerciseAttempt> &attempts) {
                    ReadingAttemptsLocalStorage(PracticeStorageBucket{}, preferences).replaceAttempts(teil, attempts);
                },
                ReadingAttemptsLocalStorage(PracticeStorageBucket{}, preferences).entryKey()},
            {"gap texts",
                [&](const QString &teil, int n) {
                    SprachbausteineAttemptsLocalStorage(PracticeStorageBucket{}, preferences)
                        .appendAttempt(teil, benchAttempt(n), benchAnswers(n), benchRows(n), 7, 10, n % 2 == 1);
                },
                [&](const QString &teil) {
                    return SprachbausteineAttemptsLocalStorage(PracticeStorageBucket{}, preferences).getAttempts(teil);
                },
                [&](const QString &teil, const QList<ExerciseAttempt> &attempts) {
                    SprachbausteineAttemptsLocalStorage(PracticeStorageBucket{}, preferences)
                        .replaceAttempts(teil, attempts);
                },
                SprachbausteineAttemptsLocalStorage(PracticeStorageBucket{}, preferences).entryKey()},
        };
        for (const auto &store : stores) {
            removeEverything(*preferences);
            const double firstSave = median(timeEach(1, [&](int) { store.save(QStringLiteral("1"), 0); }));
            // 100 saved into one Teil, then the entry as 20 Teile of those, written at once.
            for (int n = 1; n < 100; ++n)
                store.save(QStringLiteral("1"), n);
            preferences->setString(store.key, twentyTeile(preferences->getString(store.key).value_or(QString())));
            const double save = median(timeEach(20, [&](int i) { store.save(QString::number(i % 20 + 1), 2000 + i); }));
            const QString teil = QStringLiteral("7");
            QList<ExerciseAttempt> history = store.read(teil);
            std::reverse(history.begin(), history.end());
            store.replace(teil, history); // the first refresh may lay out what the server gives
            const double refresh = median(timeEach(20, [&](int) { store.replace(teil, history); }));
            const QByteArray saveFigure = "save with 2,000 stored, " + QByteArray(store.name);
            row(saveFigure.constData(), save, "ms", firstSave, "a save into an empty store");
            const QByteArray refreshFigure = "  unchanged refresh of one Teil (100)";
            row(refreshFigure.constData(), refresh, "ms", firstSave, "a save into an empty store");
        }
        removeEverything(*preferences);
    }

    // Sending the queue: items sent per second from a queue of 5,000 to a server on loopback
    // that takes the first 500 and then answers "not now", which ends the flush.
    if (runs("send")) {
        removeEverything(*preferences);
        preferences->setString(OfflineSubmitQueue::storageKey, queueOf(5000));
        auto queue = std::make_shared<OfflineSubmitQueue>(preferences);
        QHttpServer http;
        int taken = 0;
        http.route(QStringLiteral("/api/reading/submit"), [&taken](const QHttpServerRequest &) {
            return ++taken <= 500 ? QHttpServerResponse(QJsonObject{{"ok", true}})
                                  : QHttpServerResponse(QHttpServerResponder::StatusCode::ServiceUnavailable);
        });
        const quint16 port = http.listen(QHostAddress::LocalHost);
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        HttpClient client(options);
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(flushOfflineSubmitQueue(client, queue));
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double sent = 5000 - queue->loadAll().size();
        std::printf("%-44s %10.1f %-5s  (%d sent in %.1f s)\n", "queue send, items per second (5,000 queued)",
            sent / seconds, "/s", int(sent), seconds);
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
    return runBench(argc, argv);
}
