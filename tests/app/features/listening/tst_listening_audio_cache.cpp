// The listening audio cache and the play grants against the stand-in backend: one download per
// day and revision (also for stores at once), purges at a new local day and a new revision, file
// names that stay in the cache folder, the bearer only for the API's own origin, http(s) only,
// and the logout wipe.

#include "core/network/network_exceptions.h"
#include "core/plugins/plugin_access.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/services/listening_audio_cache.h"
#include "shared/utils/state_error.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_app_directories.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include "../../scoped_time_zone.h"

#include <QDir>
#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;
using test::awaitTask;

namespace {

const QString audioPath = QStringLiteral("/media/listening/aud-mt1-t1.wav");
const QString otherAudioPath = QStringLiteral("/media/listening/aud-mt1-t2.wav");

// One cache over the stand-in, with its own preferences, folders and clock.
struct Fixture {
    // The default start, 09:00 UTC, is 10:00 in Berlin on the same date, so tests that don't care
    // about days stay well away from midnight in both zones.
    explicit Fixture(const QDateTime &startUtc = QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC))
        : clock(startUtc)
    {
        // The registry is a process-wide pointer, and the static folderPath() depends on it for
        // its folders. It has to be set before a test stores or lists anything, and signing in
        // gives the client the bearer that the origin test looks for.
        setPluginRegistry(&plugins);
        api.signIn();
    }
    // Runs before the members are destroyed, so the global pointer is cleared while plugins still
    // exists and never dangles into the next test's fixture.
    ~Fixture() { setPluginRegistry(nullptr); }

    // Builds an absolute URL, since the cache refuses relative ones. The signature belongs to the
    // URL and so to the cached file's name: another sig for the same path would mean another file.
    [[nodiscard]] QString url(const QString &path, const QString &sig = QStringLiteral("t1")) const
    {
        return api.baseUrl() + path + QStringLiteral("?sig=") + sig;
    }
    [[nodiscard]] int downloads(const QString &path = audioPath)
    {
        return api.requestCount(QStringLiteral("GET"), path);
    }
    // Lists plain files sorted by name, which lets tests compare the whole list. A leftover or
    // temporary file would therefore fail them too, and a folder that doesn't exist gives an empty
    // list.
    [[nodiscard]] QStringList files() const
    {
        return QDir(ListeningAudioCache::folderPath()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Order matters here: members are built from top to bottom and destroyed in reverse. The zone
    // comes first so that Berlin time holds for the whole life of the others.
    const test::ScopedTimeZone zone{test::berlin};
    test::FakePluginRegistry plugins;
    test::StandinApi api{QStringLiteral("tst_listening_audio")};
    test::FakePreferences preferences;
    ManualClock clock;
    // Built from api, preferences and clock, so it has to stay below them; it is also the first to
    // go, before anything it was given.
    ListeningAudioCache cache{api.client(), &preferences, clock};
};

// Tells real audio from a stray body: the bytes must be present, begin with the RIFF mark and
// exceed 1000 bytes. The nine bytes of "not audio" in aDamagedIndexCannotLeadOut fail on both
// counts. The pointer is tested before it is dereferenced, and a buffer source must carry no URL.
bool isWav(const ListeningPlayableSource &source)
{
    return source.kind == ListeningPlayableKind::buffer && source.url.isEmpty() && source.bytes
        && source.bytes->startsWith("RIFF") && source.bytes->size() > 1000
        && source.mimeType == QLatin1String("audio/wav");
}

} // namespace

// Each test builds its own Fixture, so folders, preferences, request log and clock start afresh
// for every data row. Qt Test runs the private slots and pairs a test with the slot of the same
// name ending in _data; renaming one without the other loses the rows.
class TestListeningAudioCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoStoresDownloadOnce_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("one after the other") << false;
        QTest::newRow("both at once") << true;
    }
    void twoStoresDownloadOnce()
    {
        QFETCH(bool, atOnce);
        Fixture f;
        const QString url = f.url(audioPath);
        ListeningPlayableSource first;
        ListeningPlayableSource second;
        // Both tasks are created before either is awaited, so the second store can't rely on a
        // finished file or index entry from the first and has to share its download.
        if (atOnce) {
            auto a = f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("mt1-horen-t1-r3"), url);
            // The padded id must be trimmed before it is used as a key; otherwise the grants
            // compared at the end would hold two entries instead of the single "aud-mt1-t1".
            auto b = f.cache.storeGrantedPlay(QStringLiteral(" aud-mt1-t1 "), QStringLiteral("mt1-horen-t1-r3"), url);
            first = awaitTask(std::move(a));
            second = awaitTask(std::move(b));
        } else {
            first = awaitTask(
                f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("mt1-horen-t1-r3"), url));
            second = awaitTask(
                f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("mt1-horen-t1-r3"), url));
        }
        QVERIFY(isWav(first));
        QCOMPARE(second, first);
        QCOMPARE(f.downloads(), 1);
        // Comparing the full list shows two things: the name comes from revision and URL alone,
        // not from the audio id, and the shared download leaves no second file behind.
        QCOMPARE(f.files(), QStringList{ListeningAudioCache::cacheFileName(QStringLiteral("mt1-horen-t1-r3"), url)});

        // The index is checked in its stored form, because a cache created after a restart has
        // nothing else to go by. Changing a key or the time format here would orphan indexes
        // already written.
        const QJsonObject meta
            = QJsonDocument::fromJson(f.preferences.getString(ListeningAudioCache::metaKey)->toUtf8()).object();
        QCOMPARE(meta.value(QStringLiteral("revision")).toString(), QStringLiteral("mt1-horen-t1-r3"));
        // The issue time is written in UTC with milliseconds, while the calendar day below is the
        // local date. At 09:00 UTC both fall on the 14th; aNewLocalDayPurges covers the hours in
        // which they differ.
        QCOMPARE(meta.value(QStringLiteral("issued_at")).toString(), QStringLiteral("2026-12-14T09:00:00.000Z"));
        QCOMPARE(meta.value(QStringLiteral("urls")).toObject().keys(), QStringList{url});
        QCOMPARE(f.preferences.getString(ListeningAudioCache::calendarDayKey), QStringLiteral("2026-12-14"));
        QCOMPARE(
            QJsonDocument::fromJson(f.preferences.getString(ListeningAudioCache::grantedUrlsKey)->toUtf8()).object(),
            (QJsonObject{{QStringLiteral("aud-mt1-t1"), url}}));
    }

    // Two URLs of one revision share the folder; the second store adds its URL, keeping the first.
    void urlsOfOneRevisionShareTheFolder()
    {
        Fixture f;
        // The two stores overlap on purpose. If each wrote back an index it had read before the
        // other finished, one URL would be lost and the size check of 2 would fail.
        auto a = f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), f.url(audioPath));
        auto b = f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t2"), QStringLiteral("r1"), f.url(otherAudioPath));
        (void)awaitTask(std::move(a));
        (void)awaitTask(std::move(b));
        QCOMPARE(f.files().size(), 2);
        const QJsonObject meta
            = QJsonDocument::fromJson(f.preferences.getString(ListeningAudioCache::metaKey)->toUtf8()).object();
        QCOMPARE(meta.value(QStringLiteral("urls")).toObject().size(), 2);
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), f.url(audioPath)));
        (void)awaitTask(
            f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t2"), QStringLiteral("r1"), f.url(otherAudioPath)));
        // Both URLs are stored a second time before this count, so a total of 2 means that the
        // repeats were served from the folder.
        QCOMPARE(f.downloads(audioPath) + f.downloads(otherAudioPath), 2);
    }

    // The day is the learner's local day (Europe/Berlin here), not the UTC day.
    void aNewLocalDayPurges_data()
    {
        QTest::addColumn<QDateTime>("startUtc");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("downloads");
        QTest::addColumn<QString>("dayAfter");
        const auto utc = [](int day, int hour, int minute) {
            return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
        };
        // 09:00 UTC is 10:00 in Berlin; 20 minutes later it is 10:20 on the same day, so the file
        // is still good and one download is enough.
        QTest::newRow("same local day") << utc(14, 9, 0) << 20 << 1 << "2026-12-14";
        // 22:30 UTC is 23:30 in Berlin on the 14th, and 60 minutes later it is 00:30 on the 15th.
        // The UTC date is still the 14th, so a cache that compared UTC days would miss this purge.
        QTest::newRow("local midnight passes") << utc(14, 22, 30) << 60 << 2 << "2026-12-15";
        // 23:30 UTC is already 00:30 on the 15th in Berlin. After 40 minutes the UTC date changes
        // too, but local time is only 01:10 on the same 15th, so nothing is purged.
        QTest::newRow("UTC midnight alone does not count") << utc(14, 23, 30) << 40 << 1 << "2026-12-15";
    }
    void aNewLocalDayPurges()
    {
        QFETCH(QDateTime, startUtc);
        QFETCH(int, minutes);
        QFETCH(int, downloads);
        QFETCH(QString, dayAfter);
        Fixture f(startUtc);
        const QString url = f.url(audioPath);
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), url));
        // Only the manual clock moves between the two stores; id, revision and URL stay the same,
        // so a second download can come from nothing but the change of day.
        f.clock.setNowUtc(startUtc.addSecs(minutes * 60));
        QVERIFY(isWav(awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), url))));
        QCOMPARE(f.downloads(), downloads);
        QCOMPARE(f.preferences.getString(ListeningAudioCache::calendarDayKey), dayAfter);
        // One file is right with or without a purge: the name depends on revision and URL, so the
        // new download takes the place of the purged one.
        QCOMPARE(f.files().size(), 1);
    }

    // The folder holds one revision at a time. Storing r2 drops the file of r1, and going back to
    // r1 drops r2 and downloads again, which is why the first path ends with two requests.
    void aNewRevisionPurges()
    {
        Fixture f;
        const QString first = f.url(audioPath);
        const QString second = f.url(otherAudioPath);
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), first));
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t2"), QStringLiteral("r2"), second));
        QCOMPARE(f.files(), QStringList{ListeningAudioCache::cacheFileName(QStringLiteral("r2"), second)});
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), first));
        QCOMPARE(f.downloads(audioPath), 2);
        QCOMPARE(f.files(), QStringList{ListeningAudioCache::cacheFileName(QStringLiteral("r1"), first)});
    }

    void anEmptyRevisionIsGranted()
    {
        Fixture f;
        const QString url = f.url(audioPath);
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("  "), url));
        // A revision of blanks alone is replaced by the word "granted", so the file name still has
        // a prefix and later blank revisions find the same file.
        QCOMPARE(f.files(), QStringList{ListeningAudioCache::cacheFileName(QStringLiteral("granted"), url)});
    }

    // Each row is a revision that would leave the folder if it were joined to the path as it
    // stands: by parent steps, as an absolute path, or with back slashes, which separate folders
    // on Windows.
    void namesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("revision");
        QTest::newRow("../x") << "../x";
        QTest::newRow("../../escape") << "../../escape";
        QTest::newRow("absolute") << "/tmp/kolvani-escape";
        QTest::newRow("back slashes") << "..\\..\\escape";
    }
    void namesStayInTheFolder()
    {
        QFETCH(QString, revision);
        Fixture f;
        const QString root = f.plugins.fakeAppDirectories().rootPath();
        (void)ListeningAudioCache::folderPath(); // makes the application-support folder
        // The snapshot comes after folderPath() has made its parent folder and before the store,
        // so a difference found later can only come from the store itself.
        const QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), revision, f.url(audioPath)));
        // Exactly one file must exist, or the loop below would have nothing to check and would
        // pass on an empty folder. Its canonical paths resolve links and dots, so the comparison
        // is about the real location.
        QCOMPARE(f.files().size(), 1);
        for (const auto &name : f.files())
            QCOMPARE(QFileInfo(QDir(ListeningAudioCache::folderPath()).filePath(name)).canonicalPath(),
                QFileInfo(ListeningAudioCache::folderPath()).canonicalFilePath());
        // Nothing new beside the cache folder, above it or in /tmp.
        QCOMPARE(QDir(ListeningAudioCache::folderPath() + QStringLiteral("/.."))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{ListeningAudioCache::folderName});
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/kolvani-escape")));
    }

    // A file name in the stored index is used only when it names a plain file of the folder.
    void aDamagedIndexCannotLeadOut()
    {
        Fixture f;
        const QString url = f.url(audioPath);
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), url));
        // This file stands outside the cache folder and is readable, so serving it would succeed
        // technically; only its content, which isWav() rejects, would give it away.
        QFile outside(f.plugins.fakeAppDirectories().rootPath() + QStringLiteral("/secret.txt"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("not audio");
        outside.close();
        // Revision and day match what the cache expects, so no purge throws the entry away
        // beforehand. The bad file name has to be turned down for its own sake.
        const QJsonObject meta{{"revision", "r1"}, {"issued_at", "2026-12-14T09:00:00.000Z"},
            {"urls", QJsonObject{{url, "../../secret.txt"}}}};
        test::FakePreferences &preferences = f.preferences;
        preferences.setString(ListeningAudioCache::metaKey, QString::fromUtf8(QJsonDocument(meta).toJson()));
        // A new cache is needed because f.cache has already worked with the good index; this one
        // has to read the altered text from the preferences.
        ListeningAudioCache fresh(f.api.client(), &preferences, f.clock);
        const auto source = awaitTask(fresh.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), url));
        // Real audio here means the entry was passed over and the URL downloaded again, without an
        // error reaching the caller.
        QVERIFY(isWav(source));
    }

    void theBearerGoesOnlyToTheApi_data()
    {
        QTest::addColumn<bool>("foreignHost");
        QTest::newRow("the API's own origin") << false;
        QTest::newRow("another host") << true;
    }
    void theBearerGoesOnlyToTheApi()
    {
        QFETCH(bool, foreignHost);
        Fixture f;
        QString url = f.url(audioPath);
        if (foreignHost) // the same server under another name: another origin to the client
            url.replace(QStringLiteral("http://127.0.0.1:"), QStringLiteral("http://localhost:"));
        QVERIFY(isWav(awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), url))));
        QJsonObject download;
        // The log also holds the sign-in, so the download is picked out by its path; with several
        // matches the last would win.
        for (const auto &request : f.api.requests()) {
            if (request.toObject().value(QStringLiteral("path")).toString() == audioPath)
                download = request.toObject();
        }
        // Without this check a missing request would yield empty headers, and the foreign-host row
        // would pass although nothing had been downloaded.
        QVERIFY(!download.isEmpty());
        const QJsonObject headers = download.value(QStringLiteral("headers")).toObject();
        QCOMPARE(headers.contains(QStringLiteral("authorization")), !foreignHost);
        if (!foreignHost)
            QCOMPARE(headers.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer [redacted]"));
    }

    // Two groups with their own messages: blank id or URL, and a URL that isn't http or https. A
    // relative URL falls into the second group, because the cache doesn't resolve it; playAudio()
    // hands out absolute ones.
    void refusesWhatItCannotStore_data()
    {
        QTest::addColumn<QString>("audioId");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no audio id") << "  "
                                     << "http://127.0.0.1:1/a.wav"
                                     << "ListeningAudioCache: missing audioId or granted URL";
        QTest::newRow("no URL") << "aud-1"
                                << " "
                                << "ListeningAudioCache: missing audioId or granted URL";
        QTest::newRow("a local file") << "aud-1"
                                      << "file:///etc/hostname"
                                      << "ListeningAudioCache: only http and https audio is downloaded";
        QTest::newRow("ftp") << "aud-1"
                             << "ftp://127.0.0.1/a.wav"
                             << "ListeningAudioCache: only http and https audio is downloaded";
        QTest::newRow("a relative URL") << "aud-1"
                                        << "/media/a.wav"
                                        << "ListeningAudioCache: only http and https audio is downloaded";
    }
    void refusesWhatItCannotStore()
    {
        QFETCH(QString, audioId);
        QFETCH(QString, url);
        QFETCH(QString, detail);
        Fixture f;
        try {
            (void)awaitTask(f.cache.storeGrantedPlay(audioId, QStringLiteral("r1"), url));
            QFAIL("the store succeeded");
        } catch (const StateError &error) {
            QCOMPARE(error.detail(), detail);
        }
        // A refusal must come before anything is written. That differs from
        // aFailedDownloadKeepsTheGrant, where the URL was acceptable and its grant stays stored.
        QVERIFY(!f.preferences.contains(ListeningAudioCache::grantedUrlsKey));
        QVERIFY(f.files().isEmpty());
    }

    // A failed download keeps the grant: the stored URL is tried again later.
    void aFailedDownloadKeepsTheGrant()
    {
        Fixture f;
        const QString url = f.url(audioPath);
        // The scripted answer applies to one request only: the first GET gets the 404, and the
        // retry below reaches the real recording.
        f.api.script({{"method", "GET"}, {"path", audioPath}, {"status", 404}, {"times", 1}});
        QVERIFY_THROWS_EXCEPTION(HttpClientError,
            (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), url)));
        QVERIFY(f.files().isEmpty());
        // No URL is passed here, so the cache must take it from the grant it recorded before the
        // failed download. The two requests counted below are the 404 and this retry.
        const auto stored
            = awaitTask(f.cache.readStoredGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1")));
        QVERIFY(stored && isWav(*stored));
        QCOMPARE(f.downloads(), 2);
    }

    void readsStoredGrants()
    {
        Fixture f;
        // Taken as a baseline so that the check below covers requests of any kind, not just audio
        // downloads.
        const auto signedIn = f.api.requests().size(); // the sign-in
        QCOMPARE(
            awaitTask(f.cache.readStoredGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"))), std::nullopt);
        QCOMPARE(awaitTask(f.cache.readStoredGrantedPlay(QStringLiteral(" "), QStringLiteral("r1"))), std::nullopt);
        QCOMPARE(f.api.requests().size(), signedIn); // never granted: no network at all

        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), f.url(audioPath)));
        // A new cache over the same preferences (after a restart) serves it from the file.
        ListeningAudioCache restarted(f.api.client(), &f.preferences, f.clock);
        // The new object has no memory of the earlier store, so the grant, the index and the file
        // must be enough; the count of 1 rules out a silent second download.
        const auto stored
            = awaitTask(restarted.readStoredGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1")));
        QVERIFY(stored && isWav(*stored));
        QCOMPARE(f.downloads(), 1);

        // The URL cannot be fetched any more: none, not an error.
        f.clock.setNowUtc(f.clock.nowUtc().addDays(1));
        // The next day ends the life of the cached file, and the 403 answers any attempt to fetch
        // it again. The read has to give nullopt here, while a store lets the HttpClientError
        // through.
        f.api.script({{"method", "GET"}, {"path", audioPath}, {"status", 403}});
        QCOMPARE(awaitTask(restarted.readStoredGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"))),
            std::nullopt);
    }

    void theWipeClearsEverything()
    {
        Fixture f;
        (void)awaitTask(f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"), f.url(audioPath)));
        // A foreign key that shares the application's prefix: a wipe that removed everything
        // beginning with "vesk_" would take it along and fail the key comparison.
        f.preferences.setString(QStringLiteral("vesk_other"), QStringLiteral("kept"));
        QVERIFY(QDir(ListeningAudioCache::folderPath()).exists());

        // The wipe is static and gets only the preferences, so it can run at logout without a
        // cache object; f.cache isn't told and must notice by itself.
        ListeningAudioCache::clearSessionData(f.preferences);
        QCOMPARE(f.preferences.keys(), QStringList{QStringLiteral("vesk_other")});
        QVERIFY(!QDir(ListeningAudioCache::folderPath()).exists());

        // The cache that lived through the wipe forgets what it held.
        QCOMPARE(
            awaitTask(f.cache.readStoredGrantedPlay(QStringLiteral("aud-mt1-t1"), QStringLiteral("r1"))), std::nullopt);
        (void)awaitTask(
            f.cache.storeGrantedPlay(QStringLiteral("aud-mt1-t2"), QStringLiteral("r1"), f.url(otherAudioPath)));
        // Only the new id may appear. A cache that kept its old grants in memory would write
        // "aud-mt1-t1" back with this store and so undo the wipe.
        QCOMPARE(QJsonDocument::fromJson(f.preferences.getString(ListeningAudioCache::grantedUrlsKey)->toUtf8())
                     .object()
                     .keys(),
            QStringList{QStringLiteral("aud-mt1-t2")});
        QCOMPARE(f.downloads(audioPath), 1);
    }

    // Grants from the stand-in: each one uses a play up, the URL comes back absolute, and a
    // refusal carries its text key.
    void grantsPlays()
    {
        Fixture f;
        ListeningRepositoryImpl repository(
            f.api.client(), nullptr, [] { return ListeningAttemptsLocalStorage(); }, [] { return true; });
        const ListeningAudioPlay first = awaitTask(repository.playAudio(QStringLiteral("aud-mt1-t1")));
        QCOMPARE(first.audioId, QStringLiteral("aud-mt1-t1"));
        QCOMPARE(first.playsRemaining, 1);
        QVERIFY2(first.url.startsWith(f.api.rootUrl() + QStringLiteral("/media/listening/aud-mt1-t1.wav?sig=")),
            qPrintable(first.url));
        QVERIFY(first.expiresAt && !first.isExpired(QDateTime::currentDateTimeUtc()));
        QCOMPARE(awaitTask(repository.playAudio(QStringLiteral("aud-mt1-t1"))).playsRemaining, 0);
        try {
            (void)awaitTask(repository.playAudio(QStringLiteral("aud-mt1-t1")));
            QFAIL("a third play was granted");
        } catch (const HttpClientError &error) {
            QCOMPARE(test::authKeyOf(error), QStringLiteral("examDayNoPlaysLeft"));
        }
        // The plays are used up by now, yet the first grant's URL still downloads: storing needs
        // the URL, not another play.
        QVERIFY(isWav(awaitTask(f.cache.storeGrantedPlay(first.audioId, QStringLiteral("r1"), first.url))));

        // An expired token and an answer without a body, as the page meets them.
        f.api.script({{"method", "POST"}, {"path", "/api/listening/audio/:audioId/play"}, {"status", 400},
            {"body", QJsonObject{{"statusCode", 400}, {"message", "AUDIO_TOKEN_EXPIRED"}}}, {"times", 1}});
        try {
            (void)awaitTask(repository.playAudio(QStringLiteral("aud-mt1-t2")));
            QFAIL("an expired token was granted");
        } catch (const HttpClientError &error) {
            QCOMPARE(test::authKeyOf(error), QStringLiteral("listeningAudioTokenExpired"));
        }
        // The status reports success but the body is empty. ListeningAudioPlay::fromJson accepts
        // missing keys, so reading this as an empty object would yield a grant without a URL; the
        // repository has to throw instead.
        f.api.script({{"method", "POST"}, {"path", "/api/listening/audio/:audioId/play"}, {"status", 201}, {"text", ""},
            {"contentType", "application/json"}, {"times", 1}});
        try {
            (void)awaitTask(repository.playAudio(QStringLiteral("aud-mt1-t2")));
            QFAIL("an empty answer was read as a grant");
        } catch (const StateError &error) {
            QCOMPARE(error.detail(), QStringLiteral("Listening audio play: empty response body"));
        }
    }
};

// Starts a QCoreApplication without a GUI, which supplies the event loop that network replies
// need. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestListeningAudioCache)
#include "tst_listening_audio_cache.moc"
