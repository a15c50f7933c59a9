// The peer rooms' small rules: identities and display names, the lobby's name rule, the sign-in
// gate, room expiry, the topic reveal, the call route's query; room ids, invite links and the
// links the app accepts; room codes; what a log may say of a room.

#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <QtTest>

using namespace vesk;

namespace {

std::optional<UserModel> user(const QString &first, const QString &last, const QString &email)
{
    UserModel model;
    model.firstName = first;
    model.lastName = last;
    model.email = email;
    return model;
}

const QString uuidRules = QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f60");

} // namespace

class TestSpeakingPeerRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localIdentity_data()
    {
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<std::optional<UserModel>>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<bool>("prompt");
        const std::optional<UserModel> noUser;
        QTest::newRow("account name wins")
            << "Demo" << std::optional<QString>("Gast") << user(" Mira ", "Hoffmann", "m@x.de") << "Mira Hoffmann"
            << "MH" << false;
        QTest::newRow("account without a name")
            << "Demo" << std::optional<QString>() << user("", " ", "m@x.de") << "m@x.de"
            << "?" << false;
        QTest::newRow("stored three words")
            << "Demo" << std::optional<QString>("  anna   maria  schulz ") << noUser << "anna   maria  schulz"
            << "AM" << false;
        QTest::newRow("stored one word") << "Demo" << std::optional<QString>("eva") << noUser << "eva"
                                         << "E" << false;
        QTest::newRow("fallback") << " demo-Modus " << std::optional<QString>("   ") << noUser << "demo-Modus"
                                  << "D" << true;
        QTest::newRow("empty fallback") << "  " << std::optional<QString>() << noUser << ""
                                        << "?" << true;
    }
    void localIdentity()
    {
        QFETCH(QString, fallback);
        QFETCH(std::optional<QString>, stored);
        QFETCH(std::optional<UserModel>, account);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QFETCH(bool, prompt);
        const SpeakingPeerDisplayIdentity identity = resolveSpeakingPeerLocalIdentity(fallback, stored, account);
        QCOMPARE(identity.displayName, name);
        QCOMPARE(identity.initials, initials);
        QCOMPARE(needsSpeakingPeerDisplayNamePrompt(stored, account), prompt);
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("roomRule"); // empty: valid
        QTest::addColumn<QString>("lobbyRule");
        QTest::newRow("blank") << "   "
                               << "speakingPeerDisplayNameRequired"
                               << "speakingPeerDisplayNameRequired";
        QTest::newRow("short") << " Mira "
                               << ""
                               << "";
        QTest::newRow("30 letters") << QString(30, u'a') << ""
                                    << "";
        QTest::newRow("31 letters") << QString(31, u'a') << ""
                                    << "speakingPeerLobbyDisplayNameTooLong";
        QTest::newRow("a digit") << "Mira2"
                                 << ""
                                 << "speakingPeerLobbyDisplayNameNoDigits";
        QTest::newRow("long with digits") << QString(31, u'1') << ""
                                          << "speakingPeerLobbyDisplayNameTooLong";
        QTest::newRow("100 trimmed") << " " + QString(100, u'b') + " "
                                     << ""
                                     << "speakingPeerLobbyDisplayNameTooLong";
        QTest::newRow("101") << QString(101, u'b') << "speakingPeerDisplayNameTooLong"
                             << "speakingPeerLobbyDisplayNameTooLong";
        QTest::newRow("non-ASCII digit") << "Mira٣"
                                         << ""
                                         << "";
    }
    void displayNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, roomRule);
        QFETCH(QString, lobbyRule);
        QCOMPARE(validateSpeakingPeerDisplayName(name).value_or(QString()), roomRule);
        QCOMPARE(validateSpeakingPeerLobbyDisplayName(name).value_or(QString()), lobbyRule);
    }

    void authGateAndResumePolicy()
    {
        QCOMPARE(SpeakingPeerAuthGate::evaluate(QStringLiteral("t")), SpeakingPeerAccessStatus::allowed);
        QCOMPARE(SpeakingPeerAuthGate::evaluate(QStringLiteral("  ")), SpeakingPeerAccessStatus::unauthenticated);
        QCOMPARE(SpeakingPeerAuthGate::evaluate(std::nullopt), SpeakingPeerAccessStatus::unauthenticated);
        QVERIFY(SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(QStringLiteral("/speaking-peer")));
        QVERIFY(!SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(QStringLiteral("/speaking-peer/join")));
        QVERIFY(!SpeakingPeerEntryResumePolicy::shouldResumeActiveSession(QStringLiteral("/speaking-peer/")));
        QVERIFY(SpeakingPeerWaitingSivraPrompt::shouldOffer(false, false));
        QVERIFY(!SpeakingPeerWaitingSivraPrompt::shouldOffer(true, false));
        QVERIFY(!SpeakingPeerWaitingSivraPrompt::shouldOffer(false, true));
        QCOMPARE(SpeakingHubChoiceRouting::visibleChoices(),
            (QList<SpeakingHubChoice>{SpeakingHubChoice::sivra, SpeakingHubChoice::findPartner,
                SpeakingHubChoice::createRoom, SpeakingHubChoice::joinRoom}));
    }

    void expiry_data()
    {
        QTest::addColumn<qint64>("leftMs");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("301 s left") << qint64(301000) << false << false << qint64(301);
        QTest::newRow("300 s left") << qint64(300000) << false << true << qint64(300);
        QTest::newRow("1.9 s left") << qint64(1900) << false << true << qint64(1);
        QTest::newRow("at the instant") << qint64(0) << true << false << qint64(0);
        QTest::newRow("after") << qint64(-5000) << true << false << qint64(0);
    }
    void expiry()
    {
        QFETCH(qint64, leftMs);
        QFETCH(bool, expired);
        QFETCH(bool, warning);
        QFETCH(qint64, seconds);
        const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        const QDateTime expiresAt = now.addMSecs(leftMs);
        QCOMPARE(SpeakingRoomExpiry::isExpired(expiresAt, now), expired);
        QCOMPARE(SpeakingRoomExpiry::shouldShowExpiryWarning(expiresAt, now), warning);
        QCOMPARE(SpeakingRoomExpiry::remainingSeconds(expiresAt, now), seconds);
        QCOMPARE(SpeakingRoomExpiry::remainingDuration(expiresAt, now).count(), std::max<qint64>(0, leftMs));
    }

    void topicReveal()
    {
        using V = SpeakingPeerTopicRevealVisibility;
        const SpeakingPeerTopic withId{" t1 ", "Sport", "", {}};
        const SpeakingPeerTopic blankId{"  ", "Sport", "", {}};
        QCOMPARE(V::topicKey(withId), QStringLiteral("t1"));
        QCOMPARE(V::topicKey(blankId), QStringLiteral("Sport"));
        QVERIFY(V::shouldShowReveal(true, std::nullopt, withId));
        QVERIFY(!V::shouldShowReveal(false, std::nullopt, withId));
        QVERIFY(!V::shouldShowReveal(true, QStringLiteral("t1"), withId));
        QVERIFY(!V::shouldShowReveal(true, std::nullopt, std::nullopt));
        QVERIFY(V::shouldShowBanner(QStringLiteral("Sport"), blankId));
        QVERIFY(!V::shouldShowBanner(std::nullopt, blankId));
        QVERIFY(!V::shouldShowBanner(QStringLiteral("t1"), std::nullopt));
    }

    void callRouteQuery()
    {
        QCOMPARE(SpeakingPeerCallRouteQuery::build("host", "r", "s", QStringLiteral("Eva")),
            (QVariantMap{{"sessionId", "s"}, {"roomId", "r"}, {"role", "host"}, {"partnerName", "Eva"}}));
        QCOMPARE(SpeakingPeerCallRouteQuery::build("guest", "r", "s", QString()),
            (QVariantMap{{"sessionId", "s"}, {"roomId", "r"}, {"role", "guest"}}));
        QCOMPARE(SpeakingPeerCallRouteQuery::build("guest", "r", "s"),
            (QVariantMap{{"sessionId", "s"}, {"roomId", "r"}, {"role", "guest"}}));
    }

    void roomIdsAndInviteLinks()
    {
        QVERIFY(SpeakingPeerRoomId::isValid(QStringLiteral("  2F0C2F55-0A4E-4F3E-9A53-1B2C3D4E5F60 ")));
        QVERIFY(!SpeakingPeerRoomId::isValid(QStringLiteral("2f0c2f55-0a4e-4f3e-9a53-1b2c3d4e5f6")));
        QVERIFY(!SpeakingPeerRoomId::isValid(QStringLiteral("ABC123")));
        QCOMPARE(SpeakingPeerRoomId::normalize(QStringLiteral(" AbC ")), QStringLiteral("abc"));
        QCOMPARE(SpeakingPeerInviteLink::build(QStringLiteral(" 2F0C2F55-0A4E-4F3E-9A53-1B2C3D4E5F60 "),
                     QStringLiteral("https://app.example.com//")),
            QStringLiteral("https://app.example.com/speaking-peer/join?roomId=") + uuidRules);
    }

    void roomCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normal");
        QTest::newRow("as shared") << "K7QX2M" << true << "K7QX2M";
        QTest::newRow("lower case, blanks around") << "  k7qx2m " << true << "K7QX2M";
        QTest::newRow("five characters") << "K7QX2" << false << "K7QX2";
        QTest::newRow("seven characters") << "K7QX2MA" << false << "K7QX2MA";
        QTest::newRow("a sign inside") << "K7-X2M" << false << "K7-X2M";
        QTest::newRow("a blank inside") << "K7Q X2" << false << "K7Q X2";
        QTest::newRow("a letter outside ASCII") << QString::fromUtf8("K7QX2Ä") << false << QString::fromUtf8("K7QX2Ä");
        QTest::newRow("a room id") << uuidRules << false << uuidRules.toUpper();
    }
    // The six-character code a host shares; a room id is never taken for one.
    void roomCodes()
    {
        QFETCH(QString, text);
        QTEST(SpeakingPeerRoomCode::isValid(text), "valid");
        QTEST(SpeakingPeerRoomCode::normalize(text), "normal");
    }

    void logTextsNameNoRoom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a status path") << "GET /api/speaking/rooms/" + uuidRules + " failed"
                                       << "GET /api/speaking/rooms/<room> failed";
        QTest::newRow("an upper-case id in a message") << "room " + uuidRules.toUpper() + " is full"
                                                       << "room <room> is full";
        QTest::newRow("a code path") << "GET /api/speaking/rooms/code/K7QX2M?x=1 failed"
                                     << "GET /api/speaking/rooms/code/<code>?x=1 failed";
        QTest::newRow("nothing to hide") << "Speaking room socket connect timed out"
                                         << "Speaking room socket connect timed out";
    }
    // Diagnostics never carry a room id or code: they are the invitation's secret.
    void logTextsNameNoRoom()
    {
        QFETCH(QString, text);
        QTEST(speakingPeerLogText(text), "logged");
        QTEST(speakingPeerLogText(std::runtime_error(text.toStdString())), "logged");
        // The pages' category is off unless asked for.
        QVERIFY(!lcSpeakingPeerPages().isWarningEnabled());
    }

    void joinLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("location"); // empty: ignored
        const QString join = QStringLiteral("/speaking-peer/join?roomId=") + uuidRules;
        const QString upper = uuidRules.toUpper();
        QTest::newRow("web link, upper-case id") << "https://any.host/speaking-peer/join?roomId=" + upper << join;
        QTest::newRow("web link under a prefix")
            << "http://h.example/de/speaking-peer/join?roomId=" + uuidRules << join;
        QTest::newRow("app scheme") << "vesk://speaking-peer/join?roomId=" + uuidRules << join;
        QTest::newRow("app scheme with a slash") << "vesk://speaking-peer/join/?roomId=" + uuidRules << join;
        QTest::newRow("web link with a slash") << "https://any.host/speaking-peer/join/?roomId=" + uuidRules << "";
        QTest::newRow("code when no roomId") << "https://any.host/speaking-peer/join?code=" + upper << join;
        QTest::newRow("code when roomId empty")
            << "https://any.host/speaking-peer/join?roomId=&code=" + uuidRules << join;
        QTest::newRow("bad roomId, good code")
            << "https://any.host/speaking-peer/join?roomId=ABC123&code=" + uuidRules << "";
        QTest::newRow("short code only") << "https://any.host/speaking-peer/join?code=ABC123"
                                         << "";
        QTest::newRow("app scheme, other host") << "vesk://speaking/join?roomId=" + uuidRules << "";
        QTest::newRow("app scheme, other path") << "vesk://speaking-peer/host?roomId=" + uuidRules << "";
        QTest::newRow("foreign path") << "https://any.host/reglages?roomId=" + uuidRules << "";
        QTest::newRow("blanks around the id")
            << "https://any.host/speaking-peer/join?roomId=%20" + uuidRules + "%20" << join;
    }
    void joinLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, location);
        QCOMPARE(SpeakingPeerDeepLinkHandler::toJoinLocation(QUrl(link)).value_or(QString()), location);
    }
};

QTEST_GUILESS_MAIN(TestSpeakingPeerRules)
#include "tst_speaking_peer_rules.moc"
