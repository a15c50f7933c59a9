// The rules around granted listening audio: the grant's reader, the resolution of relative
// URLs, file suffixes and mime hints, the replay rule, and the names of cached files.

#include "features/exam_day/utils/exam_audio_play_url.h"
#include "features/listening/domain/entities/listening_audio_play.h"
#include "features/listening/services/listening_audio_cache.h"
#include "features/listening/utils/listening_audio_urls.h"

#include "../json_test_support.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vesk;
using vesk::test::Failure;

class TestListeningAudioRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The reader is strict about id, URL and plays, where a wrong type is an error, but lenient
    // about the expiry, where anything unreadable counts as none. Missing keys are no error
    // either: most rows give a single key, and absent plays read as 0.
    void readsTheGrant_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("playsRemaining");
        QTest::addColumn<QString>("expiresAt"); // UTC, or "" for none
        // 10:10 at offset +01:00 is 09:10 UTC. The offset has to be honoured, or the grant would
        // seem to last an hour longer.
        QTest::newRow("everything") << QByteArray("{'audioId': 'a1', 'url': '/m/a1.wav', 'playsRemaining': 1, "
                                                  "'expiresAt': '2026-12-14T10:10:00+01:00'}")
                                    << Failure::None << 1 << "2026-12-14T09:10:00.000Z";
        // The fraction is cut off, not rounded: 2.7 gives 2 plays, where rounding would promise a
        // third.
        QTest::newRow("truncated plays") << QByteArray("{'playsRemaining': 2.7}") << Failure::None << 2 << "";
        QTest::newRow("expiry that does not parse")
            << QByteArray("{'expiresAt': 'morgen'}") << Failure::None << 0 << "";
        QTest::newRow("expiry that is no text") << QByteArray("{'expiresAt': 1765700000}") << Failure::None << 0 << "";
        QTest::newRow("empty expiry") << QByteArray("{'expiresAt': ''}") << Failure::None << 0 << "";
        QTest::newRow("url as a number") << QByteArray("{'url': 5}") << Failure::Json << 0 << "";
        QTest::newRow("plays as text") << QByteArray("{'playsRemaining': '1'}") << Failure::Json << 0 << "";
        QTest::newRow("audioId as a list") << QByteArray("{'audioId': ['a']}") << Failure::Json << 0 << "";
    }
    void readsTheGrant()
    {
        QFETCH(QByteArray, json);
        QFETCH(Failure, failure);
        QFETCH(int, playsRemaining);
        QFETCH(QString, expiresAt);
        const QJsonObject object = test::jsonObject(json.constData());
        QCOMPARE(test::outcomeOf([&] { return ListeningAudioPlay::fromJson(object); }).failure, failure);
        // Rows that expect a failure end here, because the call below would throw again outside
        // outcomeOf().
        if (failure != Failure::None)
            return;
        const auto play = ListeningAudioPlay::fromJson(object);
        QCOMPARE(play.playsRemaining, playsRemaining);
        QCOMPARE(play.expiresAt ? play.expiresAt->toUTC().toString(Qt::ISODateWithMs) : QString(), expiresAt);
    }

    // Usual rules for URI references: a URL with a scheme wins over the base, a leading slash
    // replaces the whole path, and a bare path replaces only what follows the last slash.
    void resolvesGrantUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("resolved"); // "" for a format error
        QTest::newRow("absolute stays") << "https://cdn.example.org/a.mp3?sig=1"
                                        << "http://127.0.0.1:8787"
                                        << "https://cdn.example.org/a.mp3?sig=1";
        // Resolving doesn't judge the scheme, so a file URL passes unchanged; it is the cache that
        // turns it down when asked to store it.
        QTest::newRow("other scheme stays") << "file:///tmp/a.wav"
                                            << "http://127.0.0.1:8787"
                                            << "file:///tmp/a.wav";
        QTest::newRow("rooted replaces the path") << "/media/a.wav?sig=2"
                                                  << "http://127.0.0.1:8787/v1/api"
                                                  << "http://127.0.0.1:8787/media/a.wav?sig=2";
        // The base has no slash at its end, so "api" counts as its last segment and gives way:
        // /v1/api becomes /v1/media/a.wav. With "/v1/api/" the segment would stay.
        QTest::newRow("relative replaces the last segment") << "media/a.wav"
                                                            << "http://127.0.0.1:8787/v1/api"
                                                            << "http://127.0.0.1:8787/v1/media/a.wav";
        QTest::newRow("base trimmed") << "/a.wav"
                                      << "  https://api.example.org  "
                                      << "https://api.example.org/a.wav";
        // The bracket of the IPv6 host is never closed, so the text can't be parsed and no base
        // can rescue it. The empty expected value stands for that error.
        QTest::newRow("not a URI reference") << "http://[::1"
                                             << "http://127.0.0.1:8787"
                                             << "";
    }
    void resolvesGrantUrls()
    {
        QFETCH(QString, url);
        QFETCH(QString, base);
        QFETCH(QString, resolved);
        const auto outcome = test::outcomeOf([&] { return resolveExamAudioPlayUrl(url, base); });
        QCOMPARE(outcome.failure, resolved.isEmpty() ? Failure::Json : Failure::None);
        if (!resolved.isEmpty())
            QCOMPARE(resolveExamAudioPlayUrl(url, base), resolved);
    }

    void namesSuffixAndMime_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("mime");
        // Only the path counts and case is ignored: .M4A becomes .m4a, and the "a.wav" in the
        // query has no say.
        QTest::newRow("M4A with a query") << "https://cdn.example.org/x/track.M4A?sig=a.wav"
                                          << ".m4a"
                                          << "audio/mp4";
        // A name with nothing before or after its dot has no usable suffix, so this row and the
        // next fall back to .mp3 and audio/mpeg.
        QTest::newRow("dot first") << "https://cdn.example.org/x/.wav"
                                   << ".mp3"
                                   << "audio/mpeg";
        QTest::newRow("dot last") << "https://cdn.example.org/x/track."
                                  << ".mp3"
                                  << "audio/mpeg";
        // A suffix outside the known set is replaced by .mp3 and not carried into the file name,
        // so a URL can't choose an arbitrary one.
        QTest::newRow("flac") << "https://cdn.example.org/x/song.flac"
                              << ".mp3"
                              << "audio/mpeg";
        QTest::newRow("wav") << "/media/listening/a.wav?sig=1"
                             << ".wav"
                             << "audio/wav";
        QTest::newRow("aac") << "https://cdn.example.org/a.aac"
                             << ".aac"
                             << "audio/aac";
        QTest::newRow("mpga") << "https://cdn.example.org/a.mpga"
                              << ".mpga"
                              << "audio/mpeg";
        // Suffix and mime hint are decided separately: .ogg and .webm are kept for the file, while
        // the hint still falls back to audio/mpeg.
        QTest::newRow("ogg keeps its suffix") << "https://cdn.example.org/a.ogg"
                                              << ".ogg"
                                              << "audio/mpeg";
        QTest::newRow("webm") << "https://cdn.example.org/a.b.webm"
                              << ".webm"
                              << "audio/mpeg";
        QTest::newRow("no path") << "https://cdn.example.org"
                                 << ".mp3"
                                 << "audio/mpeg";
        // The slash at the end leaves the last segment empty, so the .wav of the folder name is
        // not taken for a file suffix.
        QTest::newRow("folder") << "https://cdn.example.org/audio.wav/"
                                << ".mp3"
                                << "audio/mpeg";
        QTest::newRow("unparsable") << "http://[::1"
                                    << ".mp3"
                                    << "audio/mpeg";
    }
    void namesSuffixAndMime()
    {
        QFETCH(QString, url);
        QFETCH(QString, suffix);
        QFETCH(QString, mime);
        QCOMPARE(listeningCacheFileSuffixForUrl(url), suffix);
        QCOMPARE(listeningMimeTypeHintForUrl(url), mime);
    }

    // Bytes already in hand can be replayed whatever the grant says. A URL has to be fetched
    // again, so it needs a grant that exists and has not expired.
    void replaysWithoutANewGrant_data()
    {
        QTest::addColumn<bool>("buffer");
        QTest::addColumn<int>("grant"); // -1: no grant; 0: never expires; else seconds from now
        QTest::addColumn<bool>("allowed");
        QTest::newRow("buffer without a grant") << true << -1 << true;
        QTest::newRow("buffer under an expired grant") << true << -60 << true;
        QTest::newRow("url without a grant") << false << -1 << false;
        QTest::newRow("url, grant without expiry") << false << 0 << true;
        QTest::newRow("url, grant still valid") << false << 60 << true;
        QTest::newRow("url, grant expired") << false << -60 << false;
    }
    void replaysWithoutANewGrant()
    {
        QFETCH(bool, buffer);
        QFETCH(int, grant);
        QFETCH(bool, allowed);
        const QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
        std::optional<ListeningAudioPlay> current;
        // True for everything but -1, which is reserved for "no grant". An expiry one second in
        // the past therefore can't be written as a row; the table uses -60, which is 09:59:00
        // against a now of 10:00:00.
        if (grant >= 0 || grant < -1) {
            current = ListeningAudioPlay{QStringLiteral("a1"), QStringLiteral("https://cdn/a.mp3"), 1, std::nullopt};
            if (grant != 0)
                current->expiresAt = now.addSecs(grant);
        }
        const auto source = buffer ? ListeningPlayableSource::fromBytes("RIFF", QStringLiteral("audio/wav"))
                                   : ListeningPlayableSource::fromUrl(QStringLiteral("https://cdn/a.mp3"), {});
        QCOMPARE(listeningSourceAllowsReplayWithoutReissue(current, source, now), allowed);
    }

    void aGrantExpiresAtItsInstant()
    {
        const QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
        ListeningAudioPlay play;
        // Written as 11:00 at +01:00, which is the same moment as 10:00 UTC. A comparison of the
        // clock digits would find an hour left.
        play.expiresAt = now.toOffsetFromUtc(3600); // the same instant written in another offset
        // The expiry instant itself already counts as expired, and one millisecond earlier does
        // not. A grant without an expiry never runs out, which is what an unreadable expiry
        // amounts to in readsTheGrant.
        QVERIFY(play.isExpired(now));
        QVERIFY(!play.isExpired(now.addMSecs(-1)));
        QVERIFY(!ListeningAudioPlay().isExpired(now));
    }

    void namesCachedFilesSafely_data()
    {
        QTest::addColumn<QString>("revision");
        QTest::addColumn<QString>("prefix"); // what the name begins with, before "_<hash>.<suffix>"
        QTest::newRow("a plain revision stays") << "mt1-horen-t1-r3"
                                                << "mt1-horen-t1-r3";
        QTest::newRow("the fallback revision") << "granted"
                                               << "granted";
        // Each character outside letters, digits, "_" and "-" becomes "_": the two dots and the
        // slash give three, then x follows. The dash after it begins an addition that only altered
        // revisions get.
        QTest::newRow("a way up") << "../x"
                                  << "___x-";
        QTest::newRow("an absolute path") << "/etc/passwd"
                                          << "_etc_passwd-";
        // The C++ escapes stand for ..\..\y, so four dots and two back slashes make six
        // underscores before the y.
        QTest::newRow("back slashes") << "..\\..\\y"
                                      << "______y-";
        QTest::newRow("dots alone") << ".."
                                    << "__-";
    }
    void namesCachedFilesSafely()
    {
        QFETCH(QString, revision);
        QFETCH(QString, prefix);
        const QString url = QStringLiteral("https://cdn.example.org/a.wav?sig=1");
        const QString name = ListeningAudioCache::cacheFileName(revision, url);
        QVERIFY2(name.startsWith(prefix), qPrintable(name));
        // The hash covers the whole URL with its query and is written in decimal; the suffix comes
        // from the path alone, so "?sig=1" doesn't hide the .wav.
        QVERIFY2(name.endsWith(QLatin1Char('_') + QString::number(listeningStableHash(url)) + QStringLiteral(".wav")),
            qPrintable(name));
        // Allows exactly one dot and no separator of any platform, so a name that matches can't
        // step into another folder. Static, so the expression is built once for all rows.
        static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+\\.[a-z0-9]+$"));
        QVERIFY2(safe.match(name).hasMatch(), qPrintable(name));
    }

    void keepsRevisionsApart()
    {
        const QString url = QStringLiteral("https://cdn.example.org/a.mp3");
        // Both revisions turn into "r_1" once the slash is replaced, and the URL hash is the same.
        // Without the addition for altered revisions the two would share one file.
        QVERIFY(ListeningAudioCache::cacheFileName(QStringLiteral("r/1"), url)
            != ListeningAudioCache::cacheFileName(QStringLiteral("r_1"), url));
        QVERIFY(ListeningAudioCache::cacheFileName(QStringLiteral("r1"), url)
            != ListeningAudioCache::cacheFileName(QStringLiteral("r1"), url + QStringLiteral("?b")));
        // Common file systems limit a name to 255 bytes, so a revision of 500 characters has to be
        // shortened or the file could not be created.
        const QString longName = ListeningAudioCache::cacheFileName(QString(500, QLatin1Char('r')), url);
        QVERIFY2(longName.size() < 100, qPrintable(longName));
    }

    // FNV-1a: the same in every run, so names found after a restart still match.
    void hashesStably_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        // With no bytes to mix in, the result is the algorithm's starting value, 2166136261 or
        // 0x811c9dc5. For "a" its last byte is XORed with 0x61, giving 0x811c9da4, and the product
        // with the prime 16777619, cut to 32 bits, is 0xe40c292c.
        QTest::newRow("empty") << "" << quint32(2166136261u);
        QTest::newRow("a") << "a" << quint32(0xe40c292cu);
        QTest::newRow("foobar") << "foobar" << quint32(0xbf9cf968u);
        // The letter is hashed as its two UTF-8 bytes, C3 BC. Hashing QString's 16-bit units
        // instead would change the names of files with such URLs.
        QTest::newRow("UTF-8 bytes") << QStringLiteral("ü") << quint32(0x119dd44au);
    }
    void hashesStably()
    {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        QCOMPARE(listeningStableHash(text), hash);
    }
};

// No GUI and no network are needed, so a plain QCoreApplication will do.
QTEST_GUILESS_MAIN(TestListeningAudioRules)
#include "tst_listening_audio_rules.moc"
