// The listening surface's rules that need no page: the options and review labels of the question
// cards, the duration text, which grant refusals the body tells apart, and which sources it hands
// to the audio player.

#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "features/listening/presentation/listening_exercise_body_rules.h"
#include "features/listening/presentation/listening_widget_rules.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace vesk;

namespace {

// Builds the 403 refusal that the rows of tellsRefusalsApart feed to both predicates. The business
// code sits in the body, while innerKey nests an AuthException inside the client error, so a
// predicate has to look into both places.
std::exception_ptr clientError(const QJsonObject &body, std::optional<QString> innerKey = std::nullopt)
{
    HttpResponse response;
    response.statusCode = 403;
    response.data = body;
    HttpClientError error(HttpErrorKind::badResponse, RequestOptions{}, QStringLiteral("refused"), response);
    if (innerKey)
        error = error.withInner(AuthException(innerKey, QStringLiteral("refused")));
    // The pointer holds a copy of the local error, so it stays valid after this function returns.
    return std::make_exception_ptr(error);
}

} // namespace

using ErrorFactory = std::function<std::exception_ptr()>;
// QTest keeps column values as meta types; without these declarations addColumn and QFETCH would
// not compile for the two types.
Q_DECLARE_METATYPE(ErrorFactory)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace QTest {
// Lets a failing QCOMPARE print both optionals. QTest frees the returned text with delete[], so
// the literal has to go through qstrdup.
template <> inline char *toString(const std::optional<QString> &value)
{
    return value ? toString(*value) : qstrdup("none");
}
} // namespace QTest

class TestListeningBodyRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A question without options of its own gets the pair "+" and "-". The minus label is passed
    // first but the plus option comes out first, so swapped arguments or a swapped order would
    // fail here.
    void offersTheQuestionsOptions()
    {
        ListeningQuestion plain;
        auto options = listeningOptionsForQuestion(plain, QStringLiteral("Falsch"), QStringLiteral("Richtig"));
        QCOMPARE(options.size(), 2);
        QCOMPARE(options[0].id, QStringLiteral("+"));
        QCOMPARE(options[0].label, QStringLiteral("Richtig"));
        QCOMPARE(options[1].id, QStringLiteral("-"));
        QCOMPARE(options[1].label, QStringLiteral("Falsch"));

        // Own options replace the pair and keep their given order: "c" stays before "a".
        ListeningQuestion choice;
        choice.options = {{QStringLiteral("c"), QStringLiteral("Cé")}, {QStringLiteral("a"), QStringLiteral("A")}};
        options = listeningOptionsForQuestion(choice, QStringLiteral("Falsch"), QStringLiteral("Richtig"));
        QCOMPARE(options.size(), 2);
        QCOMPARE(options[0].id, QStringLiteral("c"));
        QCOMPARE(options[0].label, QStringLiteral("Cé"));
        QCOMPARE(options[1].id, QStringLiteral("a"));
    }

    void labelsReviewValues_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<std::optional<QString>>("label");
        // A typed empty optional, because a bare std::nullopt would not match the column type.
        const std::optional<QString> none;
        QTest::newRow("absent") << none << none;
        // A present but empty value gets no label, just like an absent one.
        QTest::newRow("empty") << std::optional<QString>(QString()) << none;
        QTest::newRow("plus word") << std::optional<QString>("plus") << std::optional<QString>("True (+)");
        QTest::newRow("minus sign") << std::optional<QString>("-") << std::optional<QString>("False (–)");
        // The letter ids are read as signs whatever their role as option ids, and the capital F
        // counts too. An id such as "b" passes through unchanged.
        QTest::newRow("option id r reads as plus") << std::optional<QString>("r") << std::optional<QString>("True (+)");
        QTest::newRow("option id F reads as minus")
            << std::optional<QString>("F") << std::optional<QString>("False (–)");
        QTest::newRow("option id shown as it is") << std::optional<QString>("b") << std::optional<QString>("b");
    }
    void labelsReviewValues()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(std::optional<QString>, label);
        QCOMPARE(listeningReviewLabelFor(value, QStringLiteral("True (+)"), QStringLiteral("False (–)")), label);
    }

    void formatsDurations_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        // Seconds are cut off, not rounded: 59999 ms is 59.999 s and must not show as 01:00.
        QTest::newRow("part of a second") << qint64(59999) << "00:59";
        // 3725 s is one hour and 125 s; the hour is dropped and 125 s reads as 02:05.
        QTest::newRow("hours drop out") << qint64((3600 + 125) * 1000) << "02:05";
        // A negative position is clamped to zero.
        QTest::newRow("negative") << qint64(-5000) << "00:00";
    }
    void formatsDurations()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(listeningFormatDuration(milliseconds), text);
    }

    // Each row states the expected answer of both predicates, so an error claimed by the wrong one
    // fails as well.
    void tellsRefusalsApart_data()
    {
        QTest::addColumn<ErrorFactory>("error");
        QTest::addColumn<bool>("noPlaysLeft");
        QTest::addColumn<bool>("tokenExpired");
        QTest::newRow("auth key, bare") << ErrorFactory([] {
            return std::make_exception_ptr(AuthException(QStringLiteral("examDayNoPlaysLeft"), {}));
        }) << true << false;
        // The body is empty here, so only the nested exception's key can give the answer.
        QTest::newRow("auth key inside a client error")
            << ErrorFactory([] { return clientError({}, QStringLiteral("listeningAudioTokenExpired")); }) << false
            << true;
        QTest::newRow("business code NO_PLAYS_LEFT") << ErrorFactory([] {
            return clientError({{"message", "NO_PLAYS_LEFT"}});
        }) << true << false;
        // The code is found under "error" as well as under "message", which the row above uses.
        QTest::newRow("business code AUDIO_TOKEN_EXPIRED") << ErrorFactory([] {
            return clientError({{"error", "AUDIO_TOKEN_EXPIRED"}});
        }) << false << true;
        QTest::newRow("another business code") << ErrorFactory([] {
            return clientError({{"message", "FORBIDDEN"}});
        }) << false << false;
        QTest::newRow("another auth key") << ErrorFactory([] {
            return std::make_exception_ptr(AuthException(QStringLiteral("authInvalidCredentials"), {}));
        }) << false << false;
        QTest::newRow("not a network error")
            << ErrorFactory([] { return std::make_exception_ptr(std::runtime_error("x")); }) << false << false;
        // A null pointer must give false from both predicates; passing it to
        // std::rethrow_exception would be undefined behaviour.
        QTest::newRow("none") << ErrorFactory([] { return std::exception_ptr(); }) << false << false;
    }
    void tellsRefusalsApart()
    {
        QFETCH(ErrorFactory, error);
        QFETCH(bool, noPlaysLeft);
        QFETCH(bool, tokenExpired);
        QCOMPARE(isListeningNoPlaysLeftError(error()), noPlaysLeft);
        QCOMPARE(isListeningAudioTokenExpiredError(error()), tokenExpired);
    }

    // The %CACHE% and %OUTSIDE% marks stand for directories that exist only once the test body has
    // made them.
    void handsOnlySafeSourcesToThePlayer_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("played");
        QTest::newRow("https") << "https://cdn.example.com/a.mp3?token=t" << true;
        QTest::newRow("http, padded") << "  http://localhost:3000/audio/a.mp3 " << true;
        QTest::newRow("file in the cache") << "file:%CACHE%/a.mp3" << true;
        QTest::newRow("file outside the cache") << "file:%OUTSIDE%/b.mp3" << false;
        // This path resolves to outside/b.mp3, which does exist, so the refusal comes from where
        // the file lies and not from its absence.
        QTest::newRow("file leaving the cache by ..") << "file:%CACHE%/../outside/b.mp3" << false;
        QTest::newRow("missing file in the cache") << "file:%CACHE%/absent.mp3" << false;
        QTest::newRow("ftp") << "ftp://example.com/a.mp3" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative path") << "audio/a.mp3" << false;
        QTest::newRow("https without host") << "https:///a.mp3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void handsOnlySafeSourcesToThePlayer()
    {
        QFETCH(QString, url);
        QFETCH(bool, played);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString cache = root.filePath(QStringLiteral("cache"));
        const QString outside = root.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(cache) && QDir().mkpath(outside));
        // Each QFile closes at the end of its pass, so both files are on disk before the rule
        // looks at them.
        for (const QString &path : {cache + QStringLiteral("/a.mp3"), outside + QStringLiteral("/b.mp3")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ID3");
        }
        url.replace(QStringLiteral("%CACHE%"), cache).replace(QStringLiteral("%OUTSIDE%"), outside);
        const auto source = ListeningPlayableSource::fromUrl(url, QStringLiteral("audio/mpeg"));
        // A refusal is a thrown std::invalid_argument, not an empty source, so callers have to
        // catch it.
        if (!played) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)listeningSourceForPlayable(source, cache));
            return;
        }
        const ListeningPlayerSource player = listeningSourceForPlayable(source, cache);
        QVERIFY(!player.inMemory);
        QCOMPARE(player.mimeType, QStringLiteral("audio/mpeg"));
        QVERIFY(player.url.isValid());
    }

    void buffersNeedBytes()
    {
        // Empty bytes throw. The check accepts any std::logic_error, which includes
        // std::invalid_argument. The cache directory is left empty because a buffer needs none.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
            (void)listeningSourceForPlayable(ListeningPlayableSource::fromBytes({}, QStringLiteral("audio/mpeg")), {}));
        const auto player = listeningSourceForPlayable(
            ListeningPlayableSource::fromBytes(QByteArray("ID3"), QStringLiteral("audio/mpeg")), {});
        QVERIFY(player.inMemory);
        QCOMPARE(player.bytes, QByteArray("ID3"));
    }
};

// A core application is enough, as these rules open no window.
QTEST_GUILESS_MAIN(TestListeningBodyRules)
#include "tst_listening_body_rules.moc"
