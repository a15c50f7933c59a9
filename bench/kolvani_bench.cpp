// Kolvani's performance figures in one run, each beside its baseline: start-up, memory, mapped
// libraries and idle CPU against a bare Qt Quick window (its own executable) and against that
// window with the first page's services (the floor), route changes, a
// preferences write with more or less else stored, an offline-queue enqueue as the queue grows
// and its sending, attempt saves and refreshes with 2,000 stored, the GUI thread's stalls while
// the exams catalogue opens with 2,000 attempts per module, the stored-record readers against
// QJsonDocument, an HTTP round trip over loopback against a raw socket, and the newer modules'
// stores at scale (writing corrections, grammar histories, the vocabulary pack and progress,
// writing and speaking attempt saves) against the same work on an empty store or one frame.
//
// Run on demand (not a test): build/bin/kolvani_bench [sections]. It works in a scratch HOME and
// XDG folders of its own; the start-up figures come from the probes beside it
// (kolvani_bench_app, kolvani_bench_bare), each start a cold process.

#include "core/network/http_client.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/http_client_provider.h"
#include "core/storage/local_store_support.h"
#include "core/storage/ordered_json_object.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/remote_submit.h"
#include "core/utils/clock.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/data/local/exam_answers_local_storage.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "features/exams/presentation/exams_page_controller.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/vocab/data/local/vocab_local_storage.h"
#include "features/vocab/data/repositories/vocab_repository_impl.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "main/app_main.h"
#include "main_engine_window.h"
#include "plugins/plugin_registrations.h"
#include "plugins/preferences_plugin.h"
#include "shared/providers/practice_context_providers.h"
#include "startup_probe.h"
#include "vesk/platform/channels.h"
#include "vesk/platform/preferences.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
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

// The entry of one Teil's attempts as `count` Teile ("1" to count) of the same attempts, in the
// order Qt's objects keep their keys in.
QString copiesOfTeil(const QString &oneTeil, int count)
{
    const QString list = oneTeil.mid(oneTeil.indexOf(QLatin1Char('[')),
        oneTeil.lastIndexOf(QLatin1Char(']')) - oneTeil.indexOf(QLatin1Char('[')) + 1);
    QStringList teile;
    for (int t = 1; t <= count; ++t)
        teile.append(QStringLiteral("\"%1\":%2").arg(t).arg(list));
    teile.sort();
    return QLatin1Char('{') + teile.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The same as 20 Teile (2,000 attempts for 100).
QString twentyTeile(const QString &oneTeil)
{
    return copiesOfTeil(oneTeil, 20);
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

// Milliseconds of each of `runs` calls of `work`, each after `prepare` (not counted).
std::vector<double> timeEachAfter(
    int runs, const std::function<void(int)> &prepare, const std::function<void(int)> &work)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        QElapsedTimer clock;
        clock.start();
        work(i);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

// --- the newer modules' stores (in this process) ---

// A text as long as a learner's letter, different for each `n`.
QString letterText(int n, int words)
{
    static const QStringList pool{QStringLiteral("Sehr"), QStringLiteral("geehrte"), QStringLiteral("Damen"),
        QStringLiteral("und"), QStringLiteral("Herren,"), QStringLiteral("ich"), QStringLiteral("schreibe"),
        QStringLiteral("Ihnen"), QStringLiteral("wegen"), QStringLiteral("der"), QStringLiteral("Anzeige"),
        QStringLiteral("in"), QStringLiteral("Zeitung"), QStringLiteral("vom"), QStringLiteral("Montag."),
        QStringLiteral("Leider"), QStringLiteral("konnte"), QStringLiteral("nicht"), QStringLiteral("kommen,"),
        QStringLiteral("weil"), QStringLiteral("meine"), QStringLiteral("Tochter"), QStringLiteral("krank"),
        QStringLiteral("war.")};
    QStringList text;
    for (int w = 0; w < words; ++w)
        text.append(pool.at((n * 7 + w * 13) % pool.size()));
    return text.join(QLatin1Char(' '));
}

// A finished correction of about 7,300 characters as stored (200 of them: about 1.46 M).
WritingCorrectionResult benchCorrection(int n)
{
    WritingCorrectionResult result;
    result.attemptId = QStringLiteral("7c1e5a92-3b4d-4e8f-9a10-%1").arg(n, 12, 10, QLatin1Char('0'));
    result.exerciseId = QStringLiteral("schreiben-mt1-teil1");
    result.status = QStringLiteral("completed");
    result.score = 40 + n % 60;
    result.feedback = QStringLiteral("Ihr Brief ist gut gegliedert. Achten Sie auf die Satzstellung nach "
                                     "\"weil\" und auf die Endungen der Adjektive.");
    result.originalText = letterText(n, 210);
    result.correctedText = letterText(n + 1, 210);
    for (int p = 0; p < 40; ++p)
        result.diff.append(WritingCorrectionDiffPart{
            p % 3 == 0 ? WritingDiffOp::Equal : (p % 3 == 1 ? WritingDiffOp::Delete : WritingDiffOp::Insert),
            letterText(n + p, 6)});
    for (int c = 0; c < 10; ++c) {
        WritingCorrectionItem item;
        item.original = letterText(n + c, 5);
        item.corrected = letterText(n + c + 1, 5);
        item.explanation = QStringLiteral("Nach \"weil\" steht das Verb am Ende des Nebensatzes (%1).").arg(c);
        item.errorType = QStringLiteral("grammar");
        result.corrections.append(item);
    }
    result.durationSeconds = 1500 + n;
    result.pointsAddressed = 4;
    return result;
}

// A finished QCM session as the history keeps it.
GrammarDailyResultArgs benchQcmResult(int n)
{
    GrammarDailyResultArgs result;
    result.scorePercent = n % 101;
    result.correctCount = n % 11;
    result.totalQuestions = 10;
    result.durationSeconds = 300 + n % 200;
    result.remark = QStringLiteral("Gut gemacht");
    result.track = GrammarDailyResultTrack::Qcm;
    result.qcmLevelId = QString::number(n % 3 + 1);
    for (int q = 0; q < 10; ++q)
        result.corrections.append(
            GrammarCorrectionItem{QStringLiteral("Ich habe gestern ___ Freund getroffen (%1).").arg(q),
                QStringLiteral("meinen"), QStringLiteral("meinen"), (n + q) % 3 != 0});
    return result;
}

// The week's pack with `count` entries: the stand-in's entries again and again under new ids,
// spread over the five lists, with a period that ends next week.
QJsonObject benchPack(int count)
{
    QFile in(QDir(QStringLiteral(KOLVANI_STANDIN_CONTENT)).filePath(QStringLiteral("vocab/week.json")));
    QJsonObject week = in.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(in.readAll()).object() : QJsonObject();
    QList<QJsonObject> samples;
    const QStringList lists{QStringLiteral("nouns"), QStringLiteral("verbs"), QStringLiteral("adjectives"),
        QStringLiteral("adverbs"), QStringLiteral("prepositions")};
    for (const QString &list : lists) {
        for (const QJsonValue &entry : week.value(list).toArray())
            samples.append(entry.toObject());
    }
    QHash<QString, QJsonArray> filled;
    for (int n = 0; n < count && !samples.isEmpty(); ++n) {
        QJsonObject entry = samples.at(n % samples.size());
        entry.insert(
            QStringLiteral("id"), QStringLiteral("%1-%2").arg(entry.value(QStringLiteral("id")).toString()).arg(n));
        const QString pos = entry.value(QStringLiteral("pos")).toString();
        const QString list = pos == QLatin1String("verb") ? QStringLiteral("verbs")
            : pos == QLatin1String("adj")                 ? QStringLiteral("adjectives")
            : pos == QLatin1String("adv")                 ? QStringLiteral("adverbs")
            : pos == QLatin1String("prep")                ? QStringLiteral("prepositions")
                                                          : QStringLiteral("nouns");
        filled[list].append(entry);
    }
    for (const QString &list : lists)
        week.insert(list, filled.value(list));
    const QDate today = QDate::currentDate();
    week.insert(QStringLiteral("period"),
        QJsonObject{{QStringLiteral("start"), today.addDays(-1).toString(Qt::ISODate) + QStringLiteral("T00:00:00Z")},
            {QStringLiteral("end"), today.addDays(6).toString(Qt::ISODate) + QStringLiteral("T00:00:00Z")}});
    return week;
}

// Stores the entry's text again as a text this process has not seen (a blank more or less at its
// end, which JSON ignores), as a start reads it from the database: what a store knew of the text
// before no longer counts.
void asIfJustStarted(platform::PreferencesPlugin &preferences, const QString &key)
{
    QString text = preferences.getString(key).value_or(QString());
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    else
        text.append(QLatin1Char(' '));
    preferences.setString(key, text);
}

// Lets the event loop run for `ms`, as the app's does between a read ahead and the call that needs
// it (the learner picks a track, a correction is being made).
void letEventLoopRun(int ms)
{
    QEventLoop running;
    QTimer::singleShot(ms, &running, &QEventLoop::quit);
    running.exec();
}

// The GUI thread's milliseconds of `work`, run `runs` times, each after `prepare`, then the event
// loop let run for 300 ms, and `started` (not counted): along the app's path, where a read ahead
// starts before the call.
std::vector<double> timeEachAlongThePath(int runs, const std::function<void(int)> &prepare,
    const std::function<void(int)> &started, const std::function<void(int)> &work)
{
    return timeEachAfter(
        runs,
        [&](int i) {
            prepare(i);
            started(i);
            letEventLoopRun(300);
        },
        work);
}

// The same for an entry whose store keeps only texts in the form its writes give (the daily grammar
// attempts): a blank would put the text out of that form for good, where a start reads the form
// written. The first attempt's score changes by one instead.
void asIfJustStartedInItsForm(platform::PreferencesPlugin &preferences, const QString &key)
{
    QString text = preferences.getString(key).value_or(QString());
    const qsizetype score = text.indexOf(QStringLiteral("\"score\":"));
    if (score < 0)
        return asIfJustStarted(preferences, key);
    qsizetype digit = score + 8;
    while (digit + 1 < text.size() && text.at(digit + 1).isDigit())
        ++digit;
    text[digit] = QChar(u'0' + ((text.at(digit).unicode() - u'0') ^ 1));
    preferences.setString(key, text);
}

// --- the exams catalogue opened with 2,000 attempts per module (in this process) ---

// The modules whose Teile the catalogue lists, each with its history's sessions path, its Teile
// in the stand-in's content and the name its background refreshes run under.
struct CatalogueModule {
    const char *name;
    const char *sessionsPath;
    int teile;
    const char *refreshTask;
};

constexpr CatalogueModule catalogueModules[]{
    {"listening", "/api/listening/sessions", 3, "listening attempts sync"},
    {"reading", "/api/reading/sessions", 3, "reading attempts sync"},
    {"gap texts", "/api/sprachbausteine/sessions", 2, "gap-text attempts sync"},
    {"writing", "/api/writing/sessions", 1, "writing history refresh"},
    {"speaking", "/api/speaking/sessions", 3, "speaking history refresh"},
};

constexpr int attemptsPerModule = 2000;
constexpr double frameMs = 1000.0 / 60;

int refreshesRunning()
{
    int running = 0;
    for (const CatalogueModule &module : catalogueModules)
        running += runningDetachedTasks(QString::fromLatin1(module.refreshTask));
    return running;
}

// The bench's store as the app's providers see it: the same store, its writes counted and timed.
class CountedPreferences final : public platform::PreferencesPlugin {
public:
    struct Writes {
        int count = 0;
        double ms = 0;
        double longestMs = 0;
    };

    explicit CountedPreferences(platform::PreferencesPlugin &store)
        : m_store(store)
    {
    }

    Writes writes;

    std::optional<QString> getString(const QString &key) const override { return m_store.getString(key); }
    std::optional<bool> getBool(const QString &key) const override { return m_store.getBool(key); }
    std::optional<qint64> getInt(const QString &key) const override { return m_store.getInt(key); }
    std::optional<double> getDouble(const QString &key) const override { return m_store.getDouble(key); }
    std::optional<QStringList> getStringList(const QString &key) const override { return m_store.getStringList(key); }
    void setString(const QString &key, const QString &value) override
    {
        timed([&] { m_store.setString(key, value); });
    }
    void setBool(const QString &key, bool value) override
    {
        timed([&] { m_store.setBool(key, value); });
    }
    void setInt(const QString &key, qint64 value) override
    {
        timed([&] { m_store.setInt(key, value); });
    }
    void setDouble(const QString &key, double value) override
    {
        timed([&] { m_store.setDouble(key, value); });
    }
    void setStringList(const QString &key, const QStringList &value) override
    {
        timed([&] { m_store.setStringList(key, value); });
    }
    void updateString(const QString &key, const StringChange &change) override
    {
        // Counted only where the change writes.
        bool wrote = false;
        QElapsedTimer clock;
        clock.start();
        m_store.updateString(key, [&](const std::optional<QString> &text) {
            std::optional<QString> next = change(text);
            wrote = next.has_value();
            return next;
        });
        if (wrote)
            count(clock.nsecsElapsed() / 1e6);
    }
    bool contains(const QString &key) const override { return m_store.contains(key); }
    void remove(const QString &key) override
    {
        timed([&] { m_store.remove(key); });
    }
    QStringList keys() const override { return m_store.keys(); }

private:
    template <typename Write> void timed(const Write &write)
    {
        QElapsedTimer clock;
        clock.start();
        write();
        count(clock.nsecsElapsed() / 1e6);
    }
    void count(double ms)
    {
        ++writes.count;
        writes.ms += ms;
        writes.longestMs = std::max(writes.longestMs, ms);
    }

    platform::PreferencesPlugin &m_store;
};

// A Qt HTTP server on a thread of its own: what it does to answer costs the GUI thread nothing.
class ServerThread {
public:
    explicit ServerThread(const std::function<void(QHttpServer &)> &routes)
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_anchor,
            [&] {
                m_http = std::make_unique<QHttpServer>();
                routes(*m_http);
                m_port = m_http->listen(QHostAddress::LocalHost);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(
            &m_anchor, [&] { m_http.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }

private:
    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<QHttpServer> m_http;
    quint16 m_port = 0;
};

// What the catalogue's requests are answered with: the stand-in's content (the model test of
// the week, the modules' Teile and exercises) and, for every Teil of a module, the module's
// attempts as the sessions routes give them, newest first. Read-only once the server runs,
// apart from the counters.
struct CatalogueAnswers {
    QHash<QString, QByteArray> content; // by path, with "?modelltest=N" where it depends on it
    QHash<QString, QByteArray> sessions; // by sessions path: the list's elements, joined
    std::atomic<int> newer{0}; // attempts each Teil holds on the server beyond those stored
    std::atomic<int> historyRequests{0};
};

QJsonObject sessionOf(const ExerciseAttempt &attempt)
{
    return QJsonObject{{"attemptId", attempt.id}, {"score", attempt.score},
        {"completedAt", attempt.date.value_or(QString())}, {"durationSeconds", attempt.durationSeconds.value_or(0)},
        {"feedback", attempt.feedback}};
}

// An attempt made elsewhere after those stored: the `round`th, newer than all of them.
ExerciseAttempt newerAttempt(int round)
{
    ExerciseAttempt attempt = benchAttempt(0);
    attempt.id = QStringLiteral("9b7d0c2e-41aa-4f0e-8e55-%1").arg(round, 12, 10, QLatin1Char('0'));
    attempt.date = QStringLiteral("2026-03-%1T09:00:00.000Z").arg(round % 28 + 1, 2, 10, QLatin1Char('0'));
    return attempt;
}

QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// False when the stand-in's content is not where the build says it is.
bool loadCatalogueAnswers(CatalogueAnswers &answers)
{
    const QDir folder(QStringLiteral(KOLVANI_STANDIN_CONTENT));
    const auto read = [&](const char *file) {
        QFile in(folder.filePath(QString::fromLatin1(file)));
        return in.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(in.readAll()) : QJsonDocument();
    };
    QJsonObject week = read("modelltests/of-the-week.json").object();
    if (week.isEmpty())
        return false;
    // The week around today, whenever the bench runs.
    const QDate today = QDate::currentDate();
    week.insert("periodStart", today.addDays(-1).toString(Qt::ISODate));
    week.insert("periodEnd", today.addDays(6).toString(Qt::ISODate) + QStringLiteral("T23:59:59Z"));
    answers.content.insert(QStringLiteral("/api/modelltests/of-the-week"), compact(week));
    answers.content.insert(QStringLiteral("/api/listening/teils"), compact(read("listening/teils.json").array()));
    answers.content.insert(QStringLiteral("/api/speaking/teils"), compact(read("speaking/teils.json").array()));
    const QJsonObject writing = read("writing/exercise.json").object();
    for (const char *modelltest : {"1", "2"}) {
        const QString suffix = QStringLiteral("?modelltest=") + QLatin1String(modelltest);
        answers.content.insert(QStringLiteral("/api/reading/exercise") + suffix,
            compact(read("reading/exercises.json").object().value(QLatin1String(modelltest))));
        answers.content.insert(QStringLiteral("/api/sprachbausteine/exercise") + suffix,
            compact(read("sprachbausteine/exercises.json").object().value(QLatin1String(modelltest))));
        QJsonObject exercise = writing;
        exercise.insert("id", QStringLiteral("schreiben-mt%1-teil1").arg(QLatin1String(modelltest)));
        answers.content.insert(QStringLiteral("/api/writing/exercise") + suffix, compact(exercise));
    }
    for (const CatalogueModule &module : catalogueModules) {
        QByteArray elements;
        for (int n = 0; n < attemptsPerModule / module.teile; ++n)
            elements += (n ? "," : "") + compact(sessionOf(benchAttempt(n)));
        answers.sessions.insert(QString::fromLatin1(module.sessionsPath), elements);
    }
    return true;
}

void routeCatalogueAnswers(QHttpServer &http, CatalogueAnswers &answers)
{
    for (const QString &path : {QStringLiteral("/api/modelltests/of-the-week"), QStringLiteral("/api/listening/teils"),
             QStringLiteral("/api/speaking/teils"), QStringLiteral("/api/reading/exercise"),
             QStringLiteral("/api/sprachbausteine/exercise"), QStringLiteral("/api/writing/exercise")}) {
        http.route(path, [&answers, path](const QHttpServerRequest &request) {
            // The answer for the model test asked for, else the path's one answer.
            const QString modelltest = request.query().queryItemValue(QStringLiteral("modelltest"));
            auto found = answers.content.constFind(path + "?modelltest=" + modelltest);
            if (found == answers.content.constEnd())
                found = answers.content.constFind(path);
            return found == answers.content.constEnd()
                ? QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound)
                : QHttpServerResponse(QByteArrayLiteral("application/json"), *found);
        });
    }
    for (const CatalogueModule &module : catalogueModules) {
        const QString path = QString::fromLatin1(module.sessionsPath);
        http.route(path, [&answers, path](const QHttpServerRequest &) {
            ++answers.historyRequests;
            QByteArray list = "[";
            for (int round = answers.newer; round > 0; --round)
                list += compact(sessionOf(newerAttempt(round))) + ',';
            return QHttpServerResponse(
                QByteArrayLiteral("application/json"), list + answers.sessions.value(path) + ']');
        });
    }
}

// The exam context's histories of listening, reading and gap texts as a learner's device holds
// them: each module's 2,000 attempts (with their answers) spread over its Teile, the attempts
// the sessions routes above list for every Teil.
void seedExamHistories(platform::PreferencesPlugin *preferences)
{
    const PracticeStorageBucket bucket{PracticeExperienceMode::account, PracticeContext::exams};
    const QString first = QStringLiteral("1");
    for (int n = 0; n < attemptsPerModule / catalogueModules[0].teile; ++n)
        ListeningAttemptsLocalStorage(bucket, preferences)
            .upsertAttempt(first, benchAttempt(n), benchAnswers(n), benchAnswers(n + 1), 7, 10, false);
    for (int n = 0; n < attemptsPerModule / catalogueModules[1].teile; ++n)
        ReadingAttemptsLocalStorage(bucket, preferences)
            .appendAttempt(first, benchAttempt(n), benchAnswers(n), benchRows(n), 7, 10, false);
    for (int n = 0; n < attemptsPerModule / catalogueModules[2].teile; ++n)
        SprachbausteineAttemptsLocalStorage(bucket, preferences)
            .appendAttempt(first, benchAttempt(n), benchAnswers(n), benchRows(n), 7, 10, false);
    const std::pair<QString, int> entries[]{
        {ListeningAttemptsLocalStorage(bucket, preferences).entryKey(), catalogueModules[0].teile},
        {ReadingAttemptsLocalStorage(bucket, preferences).entryKey(), catalogueModules[1].teile},
        {SprachbausteineAttemptsLocalStorage(bucket, preferences).entryKey(), catalogueModules[2].teile},
    };
    for (const auto &[key, teile] : entries)
        preferences->setString(key, copiesOfTeil(preferences->getString(key).value_or(QString()), teile));
}

// What one opening of the catalogue did to the GUI thread over the time watched.
struct CatalogueOpening {
    double shownMs = -1; // from the open to the catalogue in the page's controller
    double settledMs = -1; // from the open to the end of the last history refresh
    double longestStallMs = 0;
    double longestStallAtMs = 0;
    int stallsOverFrame = 0;
    double overFrameMs = 0; // the summed length of those stalls
    int modules = 0;
    int historyRequests = 0;
    CountedPreferences::Writes writes;
};

// Opens the exams page's catalogue as the app does (its container, the exams practice context,
// the page's controller) and watches the GUI thread for `watchMs`: a 1 ms timer notes the gaps
// between its runs, each gap a stall.
CatalogueOpening openCatalogue(HttpClient &client, CountedPreferences &store, CatalogueAnswers &answers, int watchMs)
{
    {
        // What the previous opening left (deleted objects, queued rebuilds) goes first.
        QEventLoop settling;
        QTimer::singleShot(200, &settling, &QEventLoop::quit);
        settling.exec();
    }
    const std::unique_ptr<ProviderContainer> container = createAppContainer({override(httpClientProvider, &client)});
    setAppContainer(container.get());
    // What the route binder does when the router enters "/exams".
    container->notifier(practiceContextProvider).setContext(PracticeContext::exams);
    store.writes = {};
    answers.historyRequests = 0;

    CatalogueOpening opening;
    auto controller = std::make_unique<ExamsPageController>();
    controller->setContainer(container.get());
    QElapsedTimer clock;
    double last = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        const double gap = now - last;
        last = now;
        if (gap > opening.longestStallMs) {
            opening.longestStallMs = gap;
            opening.longestStallAtMs = now - gap;
        }
        if (gap > frameMs) {
            ++opening.stallsOverFrame;
            opening.overFrameMs += gap;
        }
        if (opening.shownMs >= 0 && opening.settledMs < 0 && refreshesRunning() == 0)
            opening.settledMs = now;
    });
    const auto shown = [&] {
        if (opening.shownMs < 0 && controller->hasCatalog())
            opening.shownMs = clock.nsecsElapsed() / 1e6;
    };
    QObject::connect(controller.get(), &ExamsPageController::changed, shown);
    clock.start();
    ticks.start();
    controller->componentComplete();
    shown();
    QEventLoop watching;
    QTimer::singleShot(watchMs, &watching, &QEventLoop::quit);
    watching.exec();
    ticks.stop();
    opening.modules = static_cast<int>(controller->groups().size());
    opening.writes = store.writes;
    opening.historyRequests = answers.historyRequests;

    // Refreshes still running end before their container goes (bounded: 20 s).
    QElapsedTimer waited;
    waited.start();
    while (refreshesRunning() > 0 && waited.elapsed() < 20000) {
        QEventLoop polling;
        QTimer::singleShot(20, &polling, &QEventLoop::quit);
        polling.exec();
    }
    controller.reset();
    return opening;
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

    // The floor: the bare window with what the app's first page needs (the preferences database,
    // the keyring's stored session, the connectivity request after the first frame), so that the
    // app's first frame and memory stand against both baselines in one run.
    if (runs("floor")) {
        const Startup bare = measureStartup(bareProbe, sized, environment);
        const Startup floor = measureStartup(
            QStringLiteral("kolvani_bench_floor"), sized, freshDevice(environment, devices + "/floor"));
        const Startup intro = measureStartup(appProbe, sized, freshDevice(environment, devices + "/floor-new"));
        const QProcessEnvironment seen = freshDevice(environment, devices + "/floor-seen");
        const Startup landing = measureStartup(appProbe, sized + QStringList{QStringLiteral("--intro-seen")}, seen);
        const char *againstBare = "the bare window";
        const char *againstFloor = "the floor";
        row("first frame, the floor", floor.frame, "ms", bare.frame, againstBare);
        row("first frame, intro", intro.frame, "ms", bare.frame, againstBare);
        row("  the same", intro.frame, "ms", floor.frame, againstFloor);
        row("first frame, landing", landing.frame, "ms", bare.frame, againstBare);
        row("  the same", landing.frame, "ms", floor.frame, againstFloor);
        row("RSS after 1.5 s, the floor", floor.rss / 1024.0, "MB", bare.rss / 1024.0, againstBare);
        row("RSS after 1.5 s, intro", intro.rss / 1024.0, "MB", bare.rss / 1024.0, againstBare);
        row("  the same", intro.rss / 1024.0, "MB", floor.rss / 1024.0, againstFloor);
        row("RSS after 1.5 s, landing", landing.rss / 1024.0, "MB", bare.rss / 1024.0, againstBare);
        row("  the same", landing.rss / 1024.0, "MB", floor.rss / 1024.0, againstFloor);
        row("libraries mapped after 1.5 s, the floor", floor.libraries, "", bare.libraries, againstBare);
    }

    // Idle at rest: CPU and frames over 10 s after 12 s of rest (longer than the intro's breath).
    if (runs("idle")) {
        const QStringList resting = sized
            + QStringList{QStringLiteral("--rest-ms"), QStringLiteral("12000"), QStringLiteral("--idle-ms"),
                QStringLiteral("10000")};
        const Startup bare = measureStartup(bareProbe, resting, environment, 3);
        const Startup intro = measureStartup(appProbe, resting, freshDevice(environment, devices + "/idle-new"), 3);
        const Startup landing = measureStartup(appProbe, resting + QStringList{QStringLiteral("--intro-seen")},
            freshDevice(environment, devices + "/idle-seen"), 3);
        const char *against = "the bare window";
        row("idle CPU over 10 s, intro", intro.idleCpu, "ms", bare.idleCpu, against);
        row("idle CPU over 10 s, landing", landing.idleCpu, "ms", bare.idleCpu, against);
        row("frames drawn over 10 s at rest, intro", intro.idleFrames, "", bare.idleFrames, against);
        row("frames drawn over 10 s at rest, landing", landing.idleFrames, "", bare.idleFrames, against);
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

    // The exams catalogue opened with 2,000 attempts per module stored in the exam context and
    // the same on the server: the longest stall of the GUI thread in the 4 s after the open. The
    // first opening lays the histories out in the server's order (and fetches the writing and
    // speaking histories, which start empty); then three openings with the server in step with
    // the store (every refresh changes nothing), and three with one attempt more per Teil on the
    // server each time (every refresh writes its Teil).
    if (runs("catalogue")) {
        removeEverything(*preferences);
        CatalogueAnswers answers;
        if (!loadCatalogueAnswers(answers)) {
            std::fprintf(stderr, "catalogue: the stand-in's content is not in %s\n", KOLVANI_STANDIN_CONTENT);
        } else {
            seedExamHistories(preferences);
            platform::PluginRegistry appPlugins;
            auto counted = std::make_shared<CountedPreferences>(*preferences);
            appPlugins.publish(platform::channels::preferences, counted);
            setPluginRegistry(&appPlugins);
            {
                const ServerThread server([&answers](QHttpServer &http) { routeCatalogueAnswers(http, answers); });
                HttpClient client(
                    ApiHttpClient::defaultOptions(QStringLiteral("http://127.0.0.1:%1").arg(server.port())));
                const int watchMs = 4000;
                const CatalogueOpening first = openCatalogue(client, *counted, answers, watchMs);
                if (first.modules != int(std::size(catalogueModules)) || first.shownMs < 0)
                    std::fprintf(
                        stderr, "catalogue: %d of %d modules shown\n", first.modules, int(std::size(catalogueModules)));
                const char *frame = "one frame at 60 Hz";
                row("catalogue, first open: longest stall", first.longestStallMs, "ms", frameMs, frame);
                std::printf("  %d stalls over a frame (%.0f ms), %d store writes (%.0f ms), %d history requests\n",
                    first.stallsOverFrame, first.overFrameMs, first.writes.count, first.writes.ms,
                    first.historyRequests);
                for (const bool ahead : {false, true}) {
                    std::vector<CatalogueOpening> openings;
                    for (int run = 0; run < 3; ++run) {
                        if (ahead)
                            ++answers.newer;
                        openings.push_back(openCatalogue(client, *counted, answers, watchMs));
                    }
                    const auto each = [&](const std::function<double(const CatalogueOpening &)> &figure) {
                        std::vector<double> values;
                        for (const CatalogueOpening &opening : openings)
                            values.push_back(figure(opening));
                        return values;
                    };
                    const std::vector<double> longest = each([](const auto &o) { return o.longestStallMs; });
                    const QByteArray name = ahead ? "catalogue, one more per Teil" : "catalogue, server in step";
                    row((name + ": longest stall").constData(), median(longest), "ms", frameMs, frame);
                    row("  stalls over one frame, summed", median(each([](const auto &o) { return o.overFrameMs; })),
                        "ms", frameMs, frame);
                    std::printf("  longest stalls %.1f / %.1f / %.1f ms (at %.0f / %.0f / %.0f ms); catalogue "
                                "shown after %.0f ms, refreshes done after %.0f ms; %.0f store writes (%.1f ms, "
                                "longest %.1f ms); %.0f history requests\n",
                        longest[0], longest[1], longest[2], openings[0].longestStallAtMs, openings[1].longestStallAtMs,
                        openings[2].longestStallAtMs, median(each([](const auto &o) { return o.shownMs; })),
                        median(each([](const auto &o) { return o.settledMs; })),
                        median(each([](const auto &o) { return double(o.writes.count); })),
                        median(each([](const auto &o) { return o.writes.ms; })),
                        median(each([](const auto &o) { return o.writes.longestMs; })),
                        median(each([](const auto &o) { return double(o.historyRequests); })));
                }
            }
            setPluginRegistry(nullptr);
        }
        removeEverything(*preferences);
    }

    // Typing in the Schreiben block: 2,000 keys at the end of a 4,000-character answer, in the
    // block's own session (its paper from a server on loopback) over the SQLite store. A key is
    // its setAnswer, the word count the save strip shows and the pass of the event loop that
    // writes the device copy. Stops after 60 s when keys get that slow.
    if (runs("typing")) {
        removeEverything(*preferences);
        const QString attemptId = QStringLiteral("a-bench");
        const QString blockPath = QStringLiteral("/api/exams/attempts/a-bench/blocks/SCHREIBEN");
        const QString opening = QString(4000, QLatin1Char('w'))
                                    .replace(QRegularExpression(QStringLiteral("w{9}w")), QStringLiteral("wwwwwwwww "));
        const ServerThread server([&](QHttpServer &http) {
            const auto now = [] { return QDateTime::currentDateTimeUtc(); };
            const auto timer = [now] {
                return QJsonObject{{"block", "SCHREIBEN"}, {"serverNow", now().toString(Qt::ISODateWithMs)},
                    {"deadlineAt", now().addSecs(3600).toString(Qt::ISODateWithMs)}};
            };
            http.route(blockPath + QStringLiteral("/start"), QHttpServerRequest::Method::Post,
                [timer](const QHttpServerRequest &) { return QHttpServerResponse(timer()); });
            http.route(blockPath, QHttpServerRequest::Method::Get, [timer, opening](const QHttpServerRequest &) {
                QJsonObject paper = timer();
                paper.insert("sections", QJsonObject{{"SCHREIBEN", QJsonObject()}});
                paper.insert("savedAnswers", QJsonObject{{"SCHREIBEN_1", QJsonObject{{"text", opening}}}});
                return QHttpServerResponse(paper);
            });
            http.route(blockPath + QStringLiteral("/answers"), QHttpServerRequest::Method::Put,
                [](const QHttpServerRequest &) {
                    return QHttpServerResponse(QHttpServerResponder::StatusCode::NoContent);
                });
        });
        HttpClient client(ApiHttpClient::defaultOptions(QStringLiteral("http://127.0.0.1:%1").arg(server.port())));
        auto repository = std::make_shared<ExamDayRepository>(client, ExamDayLocalStorage(preferences));
        ExamBlockSession session(
            attemptId, ExamBlockId::Schreiben, repository, std::make_shared<ExamAnswersLocalStorage>(preferences));
        QCoro::waitFor(session.load());
        if (session.phase() != ExamBlockPhase::Ready) {
            std::fprintf(stderr, "typing: the block did not load\n");
        } else {
            QString text = opening;
            std::vector<double> keys;
            QElapsedTimer budget;
            budget.start();
            int words = 0;
            for (int key = 0; key < 2000 && budget.elapsed() < 60000; ++key) {
                QElapsedTimer clock;
                clock.start();
                text += key % 7 == 6 ? QLatin1Char(' ') : QLatin1Char('s');
                session.setAnswer(QStringLiteral("SCHREIBEN_1"), QStringLiteral("text"), text);
                words = session.writtenWords();
                QCoreApplication::processEvents();
                keys.push_back(clock.nsecsElapsed() / 1e6);
            }
            const double first = keys.front();
            std::vector<double> later(keys.begin() + 1, keys.end());
            const double worst = later.empty() ? 0 : *std::max_element(later.begin(), later.end());
            const std::vector<double> lastHundred(keys.end() - std::min<qsizetype>(100, keys.size()), keys.end());
            row("typing: first key (4,000 characters)", first, "ms", 2, "the 2 ms aim");
            row("typing: median key", median(later), "ms", first, "the first key");
            std::vector<double> sorted = later;
            std::sort(sorted.begin(), sorted.end());
            const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
            row("typing: 99th percentile key", p99, "ms", first, "the first key");
            row("typing: worst key", worst, "ms", first, "the first key");
            row("typing: median of the last 100 keys", median(lastHundred), "ms", first, "the first key");
            const auto slow = std::count_if(keys.begin(), keys.end(), [](double ms) { return ms > 2; });
            std::printf("  %d keys typed in %.1f s (%d words), %d over 2 ms, %d over a frame\n", int(keys.size()),
                budget.elapsed() / 1000.0, words, int(slow),
                int(std::count_if(keys.begin(), keys.end(), [](double ms) { return ms > frameMs; })));
        }
        session.dispose();
    }

    // Writing corrections: 200 stored (about 1.46 M characters in their one entry), one save
    // more and one read, against a save into an empty store; and the first of each after the
    // entry was read from the database (what the store knew of it no longer counts).
    if (runs("corrections")) {
        removeEverything(*preferences);
        const QString key = WritingCorrectionLocalStorage::storageKey;
        WritingCorrectionLocalStorage store(preferences);
        const double empty = median(timeEachAfter(
            20, [&](int) { preferences->remove(key); },
            [&](int i) {
                store.saveCorrection(benchCorrection(i).attemptId, benchCorrection(i), QStringLiteral("1"));
            }));
        // 20 saved, then the entry as 200 of them (each Teil's corrections again under new ids).
        preferences->remove(key);
        for (int n = 0; n < 20; ++n)
            store.saveCorrection(benchCorrection(n).attemptId, benchCorrection(n), QString::number(n % 2 + 1));
        {
            ordered_json::Members teils = *ordered_json::parseObject(preferences->getString(key)->toUtf8());
            for (auto &teil : teils) {
                const ordered_json::Members saved = *ordered_json::parseObject(teil.json);
                ordered_json::Members all;
                for (int copy = 0; copy < 10; ++copy) {
                    for (const auto &member : saved) {
                        const int n = member.key.right(12).toInt() + 20 * copy;
                        const QByteArray id = benchCorrection(n).attemptId.toUtf8();
                        all.append({QString::fromUtf8(id), QByteArray(member.json).replace(member.key.toUtf8(), id)});
                    }
                }
                teil.json = ordered_json::objectText(all);
            }
            preferences->setString(key, QString::fromUtf8(ordered_json::objectText(teils)));
        }
        const double size = preferences->getString(key).value_or(QString()).size();
        std::vector<WritingCorrectionResult> more;
        for (int i = 0; i < 50; ++i)
            more.push_back(benchCorrection(1000 + i));
        const double save = median(
            timeEach(20, [&](int i) { store.saveCorrection(more[i].attemptId, more[i], QString::number(i % 2 + 1)); }));
        const double read = median(timeEach(
            20, [&](int i) { (void)store.getCorrection(benchCorrection(i).attemptId, QString::number(i % 2 + 1)); }));
        const double firstSave = median(timeEachAfter(
            5, [&](int) { asIfJustStarted(*preferences, key); },
            [&](int i) { store.saveCorrection(more[20 + i].attemptId, more[20 + i], QStringLiteral("1")); }));
        // The same after a read of one correction, the event loop let run for 300 ms: a read has
        // the others checked on a worker, as the app reads a correction before it stores one.
        const double firstSaveAfterRead = median(timeEachAfter(
            5,
            [&](int i) {
                asIfJustStarted(*preferences, key);
                (void)store.getCorrection(benchCorrection(60 + i).attemptId, QString::number((60 + i) % 2 + 1));
                QEventLoop settling;
                QTimer::singleShot(300, &settling, &QEventLoop::quit);
                settling.exec();
            },
            [&](int i) { store.saveCorrection(more[25 + i].attemptId, more[25 + i], QStringLiteral("2")); }));
        const std::vector<double> firstReads = timeEachAfter(
            5, [&](int) { asIfJustStarted(*preferences, key); },
            [&](int i) {
                (void)store.getCorrection(benchCorrection(50 + i).attemptId, QString::number((50 + i) % 2 + 1));
            });
        // Along the app's path: a correction arrives, is looked up and stored in one turn
        // (WritingCorrectionCoordinator::onCorrectionReady), the first after the entry was read;
        // without a read ahead, and with the one the app starts where the text is submitted
        // (scheduleFallbackPolling), the event loop let run meanwhile.
        std::vector<double> arrivalReads, arrivalSaves, aheadReads, aheadSaves;
        const auto arrives = [&](int at, std::vector<double> &reads, std::vector<double> &saves) {
            QElapsedTimer clock;
            clock.start();
            (void)store.getCorrection(more[at].attemptId, QStringLiteral("2"));
            reads.push_back(clock.nsecsElapsed() / 1e6);
            clock.restart();
            store.saveCorrection(more[at].attemptId, more[at], QStringLiteral("2"));
            saves.push_back(clock.nsecsElapsed() / 1e6);
        };
        for (int i = 0; i < 5; ++i) {
            asIfJustStarted(*preferences, key);
            arrives(30 + i, arrivalReads, arrivalSaves);
        }
        for (int i = 0; i < 5; ++i) {
            asIfJustStarted(*preferences, key);
            store.readAhead();
            letEventLoopRun(300);
            arrives(40 + i, aheadReads, aheadSaves);
        }
        std::printf("  (the entry: %.2f M characters)\n", size / 1e6);
        row("writing correction save, 200 stored", save, "ms", empty, "a save into an empty store");
        row("  the first after the entry was read", firstSave, "ms", empty, "a save into an empty store");
        row("  the same after a read", firstSaveAfterRead, "ms", empty, "a save into an empty store");
        row("  the first as a correction arrives", median(arrivalSaves), "ms", empty, "a save into an empty store");
        row("    read ahead at the submission", median(aheadSaves), "ms", empty, "a save into an empty store");
        row("writing correction read, 200 stored", read, "ms", frameMs, "one frame at 60 Hz");
        row("  the first after the entry was read", median(firstReads), "ms", frameMs, "one frame at 60 Hz");
        row("  the first as a correction arrives", median(arrivalReads), "ms", frameMs, "one frame at 60 Hz");
        row("    read ahead at the submission", median(aheadReads), "ms", frameMs, "one frame at 60 Hz");
        removeEverything(*preferences);
    }

    // Grammar: the QCM history with 2,000 sessions (attempt and result each) and the daily
    // attempts with 2,000: one save more, and the history's list of attempts.
    if (runs("grammar")) {
        removeEverything(*preferences);
        GrammarQcmHistoryLocalStorage history(preferences);
        GrammarDailyAttemptsLocalStorage daily(preferences);
        const double emptySave = median(timeEachAfter(
            20, [&](int) { preferences->remove(GrammarQcmHistoryLocalStorage::storageKey); },
            [&](int i) { history.save(benchAttempt(i), benchQcmResult(i)); }));
        const double emptyAppend = median(timeEachAfter(
            20, [&](int) { preferences->remove(GrammarDailyAttemptsLocalStorage::storageKey); },
            [&](int i) { daily.append(benchAttempt(i)); }));
        removeEverything(*preferences);
        // 100 saved, then the history as 2,000 of them (the same sessions under new ids).
        for (int n = 0; n < 100; ++n)
            history.save(benchAttempt(n), benchQcmResult(n));
        {
            const ordered_json::Members saved = *ordered_json::parseObject(
                preferences->getString(GrammarQcmHistoryLocalStorage::storageKey)->toUtf8());
            ordered_json::Members all;
            for (int n = 0; n < 2000; ++n) {
                const auto &member = saved.at(n % 100);
                const QByteArray id = benchAttempt(n).id.toUtf8();
                all.append({QString::fromUtf8(id), QByteArray(member.json).replace(member.key.toUtf8(), id)});
            }
            preferences->setString(
                GrammarQcmHistoryLocalStorage::storageKey, QString::fromUtf8(ordered_json::objectText(all)));
        }
        QList<ExerciseAttempt> dailyAttempts;
        for (int n = 0; n < 2000; ++n)
            dailyAttempts.append(benchAttempt(n));
        daily.save(dailyAttempts);
        const double save
            = median(timeEach(20, [&](int i) { history.save(benchAttempt(5000 + i), benchQcmResult(i)); }));
        const double list = median(timeEach(20, [&](int) { (void)history.attempts(); }));
        const double one = median(timeEach(20, [&](int i) { (void)history.result(benchAttempt(i * 50).id); }));
        asIfJustStarted(*preferences, GrammarQcmHistoryLocalStorage::storageKey);
        const double firstList = median(timeEach(1, [&](int) { (void)history.attempts(); }));
        const double append = median(timeEach(20, [&](int i) { daily.append(benchAttempt(8000 + i)); }));
        const double load = median(timeEach(20, [&](int) { (void)daily.load(); }));
        const double firstAppend = median(timeEachAfter(
            5, [&](int) { asIfJustStartedInItsForm(*preferences, GrammarDailyAttemptsLocalStorage::storageKey); },
            [&](int i) { daily.append(benchAttempt(9000 + i)); }));
        // Along the app's path: both read ahead as the module's pages open
        // (GrammarDailyService::readStoresAhead), the event loop let run while the learner picks a
        // track, then the sessions page's list, or a session's end: the daily attempt and the
        // history's save.
        const auto bothJustStarted = [&](int) {
            asIfJustStarted(*preferences, GrammarQcmHistoryLocalStorage::storageKey);
            asIfJustStartedInItsForm(*preferences, GrammarDailyAttemptsLocalStorage::storageKey);
        };
        const auto readBothAhead = [&](int) {
            history.readAhead();
            daily.readAhead();
        };
        const double pathList
            = median(timeEachAlongThePath(5, bothJustStarted, readBothAhead, [&](int) { (void)history.attempts(); }));
        std::vector<double> pathAppends, pathSaves, firstSaves;
        for (int i = 0; i < 5; ++i) {
            bothJustStarted(i);
            readBothAhead(i);
            letEventLoopRun(300);
            pathAppends.push_back(median(timeEach(1, [&](int) { daily.append(benchAttempt(9100 + i)); })));
            pathSaves.push_back(
                median(timeEach(1, [&](int) { history.save(benchAttempt(9200 + i), benchQcmResult(i)); })));
        }
        for (int i = 0; i < 5; ++i) {
            bothJustStarted(i);
            firstSaves.push_back(
                median(timeEach(1, [&](int) { history.save(benchAttempt(9300 + i), benchQcmResult(i)); })));
        }
        row("grammar QCM history save, 2,000 stored", save, "ms", emptySave, "a save into an empty history");
        row("  the first after the entry was read", median(firstSaves), "ms", emptySave,
            "a save into an empty history");
        row("    read ahead as the module opens", median(pathSaves), "ms", emptySave, "a save into an empty history");
        row("grammar QCM attempts(), 2,000 stored", list, "ms", frameMs, "one frame at 60 Hz");
        row("  the first after the entry was read", firstList, "ms", frameMs, "one frame at 60 Hz");
        row("    read ahead as the module opens", pathList, "ms", frameMs, "one frame at 60 Hz");
        row("grammar QCM result of one session", one, "ms", frameMs, "one frame at 60 Hz");
        row("grammar daily attempt save, 2,000 stored", append, "ms", emptyAppend, "a save into an empty list");
        row("  the first after the entry was read", firstAppend, "ms", emptyAppend, "a save into an empty list");
        row("    read ahead as the module opens", median(pathAppends), "ms", emptyAppend, "a save into an empty list");
        row("grammar daily attempts load, 2,000 stored", load, "ms", frameMs, "one frame at 60 Hz");
        removeEverything(*preferences);
    }

    // Vocabulary with a pack of 2,000 entries, 1,000 of them marked: the pack as a page load
    // reads it (the stored pack is fresh, so no request), and one card marked.
    if (runs("vocab")) {
        removeEverything(*preferences);
        VocabLocalStorage storage(preferences);
        storage.saveWeek(benchPack(2000), QDateTime::currentDateTime(), QStringLiteral("fr"));
        const QJsonObject sample = benchPack(17);
        QStringList ids;
        for (const char *list : {"nouns", "verbs", "adjectives", "adverbs", "prepositions"}) {
            for (const QJsonValue &entry : benchPack(2000).value(QLatin1String(list)).toArray())
                ids.append(entry.toObject().value(QStringLiteral("id")).toString());
        }
        QJsonObject marked;
        for (int n = 0; n < ids.size(); n += 2)
            marked.insert(ids.at(n), n % 3 ? QStringLiteral("known") : QStringLiteral("learning"));
        preferences->setString(VocabLocalStorage::progressKey, store_json::encode(marked));
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:9"); // never asked: the stored pack is fresh
        HttpClient client(options);
        const auto repository = std::make_shared<VocabRepositoryImpl>(
            client, VocabLocalStorage(preferences), systemClock(), [] { return QStringLiteral("fr"); });
        // The GUI thread's part: from the call to its first wait (or its end), then to its end.
        int expected = 2000;
        const auto load = [&](double &toFirstWait) {
            QElapsedTimer clock;
            clock.start();
            QCoro::Task<VocabOfTheWeek> task = repository->getOfTheWeek();
            toFirstWait = clock.nsecsElapsed() / 1e6;
            const VocabOfTheWeek week = await(std::move(task));
            const double whole = clock.nsecsElapsed() / 1e6;
            if (week.all().size() < expected)
                std::fprintf(stderr, "vocab: the pack read %d entries\n", int(week.all().size()));
            return whole;
        };
        std::vector<double> firstWaits, loads, firstLoads, firstLoadWaits;
        for (int i = 0; i < 5; ++i) {
            asIfJustStarted(*preferences, VocabLocalStorage::weekKey);
            double wait = 0;
            firstLoads.push_back(load(wait));
            firstLoadWaits.push_back(wait);
        }
        for (int i = 0; i < 20; ++i) {
            double wait = 0;
            loads.push_back(load(wait));
            firstWaits.push_back(wait);
        }
        const double mark = median(timeEach(20, [&](int i) {
            storage.setProgress(ids.at(i * 7 + 1), QStringLiteral("known"));
            storage.setPending(ids.at(i * 7 + 1), QStringLiteral("known"));
        }));
        preferences->remove(VocabLocalStorage::pendingKey);
        const double shortWrite
            = median(timeEach(20, [&](int i) { preferences->setBool(QStringLiteral("vesk_bench_flag"), i % 2 == 0); }));
        storage.saveWeek(sample, QDateTime::currentDateTime(), QStringLiteral("fr"));
        expected = 17;
        std::vector<double> sampleWaits;
        for (int i = 0; i < 20; ++i) {
            double wait = 0;
            (void)load(wait);
            sampleWaits.push_back(wait);
        }
        row("vocab pack read, 2,000 entries, to its first wait", median(firstWaits), "ms", median(sampleWaits),
            "the 17-entry sample pack");
        row("  the whole read", median(loads), "ms", frameMs, "one frame at 60 Hz");
        row("  the first after the entry was read, to its first wait", median(firstLoadWaits), "ms", frameMs,
            "one frame at 60 Hz");
        row("  the first after the entry was read, whole", median(firstLoads), "ms", frameMs, "one frame at 60 Hz");
        row("vocab card marked, 1,000 marked", mark, "ms", shortWrite, "a short write (setBool)");
        removeEverything(*preferences);
    }

    // Writing and speaking attempt saves with 2,000 stored (20 Teile of 100), against a save into
    // an empty store.
    if (runs("saves")) {
        const PracticeStorageBucket bucket{};
        struct Module {
            const char *name;
            QString key;
            std::function<void(const QString &teil, int n)> save;
            std::function<QCoro::Task<void>()> layOut;
        };
        const std::vector<Module> modules{
            {"writing", WritingAttemptsLocalStorage(bucket, preferences).entryKey(),
                [&](const QString &teil, int n) {
                    // As the repository saves a finished attempt.
                    WritingAttemptsLocalStorage store(bucket, preferences);
                    store.appendAttempt(teil, benchAttempt(n));
                    store.registerAttemptTeil(benchAttempt(n).id, teil);
                },
                [&] { return WritingAttemptsLocalStorage(bucket, preferences).layOutForWrite(); }},
            {"speaking", SpeakingAttemptsLocalStorage(bucket, preferences).entryKey(),
                [&](const QString &teil, int n) {
                    SpeakingAttemptsLocalStorage(bucket, preferences).appendAttempt(teil, benchAttempt(n));
                },
                [&] { return SpeakingAttemptsLocalStorage(bucket, preferences).layOutForWrite(); }},
        };
        for (const Module &module : modules) {
            removeEverything(*preferences);
            const double empty = median(timeEachAfter(
                20, [&](int) { removeEverything(*preferences); }, [&](int i) { module.save(QStringLiteral("1"), i); }));
            removeEverything(*preferences);
            for (int n = 0; n < 100; ++n)
                module.save(QStringLiteral("1"), n);
            preferences->setString(module.key, twentyTeile(preferences->getString(module.key).value_or(QString())));
            const double save
                = median(timeEach(20, [&](int i) { module.save(QString::number(i % 20 + 1), 3000 + i); }));
            const double first = median(timeEachAfter(
                5, [&](int) { asIfJustStarted(*preferences, module.key); },
                [&](int i) { module.save(QString::number(i % 20 + 1), 4000 + i); }));
            // Along the app's path: the history is laid out on a worker before the save, as the
            // writing correction coordinator and the speaking evaluation have it done (the GUI
            // thread's part is the save after it).
            const double laidOutFirst = median(timeEachAfter(
                5,
                [&](int) {
                    asIfJustStarted(*preferences, module.key);
                    QCoro::waitFor(module.layOut());
                },
                [&](int i) { module.save(QString::number(i % 20 + 1), 4100 + i); }));
            const QByteArray figure = "save with 2,000 stored, " + QByteArray(module.name);
            row(figure.constData(), save, "ms", empty, "a save into an empty store");
            row("  the first after the entry was read", first, "ms", empty, "a save into an empty store");
            row("    laid out on a worker first", laidOutFirst, "ms", empty, "a save into an empty store");
        }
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
