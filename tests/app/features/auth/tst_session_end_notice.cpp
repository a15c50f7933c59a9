// A session the server refuses ends on the landing page with a notice the learner can read, in the
// running app over the stand-in: after a refused refresh, the session's expiry; after a sign-in
// elsewhere, the revoked session. Either in text that reads on its card, and there for long enough
// to read it.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/theme/vk_color_scheme.h"
#include "features/auth/services/auth_session_navigation.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/page_harness.h"

#include "../signed_in_app.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;

class TestSessionEndNotice : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void cleanup() { m_translators.apply(QStringLiteral("de")); }

    void noticeOnTheLandingPage_data()
    {
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused refresh") << false << "Your session has expired. Please sign in again.";
        QTest::newRow("signed in elsewhere") << true << "You signed in on another device. Please sign in again here.";
    }
    void noticeOnTheLandingPage()
    {
        QFETCH(bool, revoked);
        QFETCH(QString, text);
        m_translators.apply(QStringLiteral("en"));
        ManualClock snackClock;
        test::SignedInApp app(QStringLiteral("tst_session_end_notice"), {},
            {override(
                snackBarProvider, [&snackClock](Ref &) { return std::make_unique<SnackBarNotifier>(snackClock); })});
        // Home's request is refused: the access token, then (unless revoked) its refresh.
        if (revoked) {
            app.api.script({{"method", "GET"}, {"path", "/api/progress/me"}, {"status", 401}, {"times", 1},
                {"body", QJsonObject{{"statusCode", 401}, {"message", "SESSION_REVOKED"}}}});
        } else {
            app.refuseSessionAt(QStringLiteral("GET"), QStringLiteral("/api/progress/me"));
        }
        QVERIFY(app.load());
        app.container().notifier(localeProvider).changeLocale(QStringLiteral("en"));
        const QString ended = app.waitForTheSessionsEnd();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
        if (!revoked)
            QVERIFY(app.requestsSince(0).contains(test::SignedInApp::refreshRequest));

        QQuickItem *card = app.page().waitForItem(QStringLiteral("vkSnackBarCard"));
        QVERIFY(card);
        QQuickItem *message = card->findChild<QQuickItem *>(QStringLiteral("vkSnackBarMessage"));
        QQuickItem *background = card->findChild<QQuickItem *>(QStringLiteral("vkSnackBarBackground"));
        QVERIFY(message && background);
        QTRY_COMPARE(message->property("text").toString(), text);
        QTRY_COMPARE(card->opacity(), 1.0);
        QVERIFY(message->isVisible());
        const QColor ink = message->property("color").value<QColor>();
        const QColor ground = background->property("color").value<QColor>();
        QVERIFY2(contrastRatio(ink, ground) >= 4.5,
            qPrintable(QStringLiteral("%1 on %2: %3").arg(ink.name(), ground.name()).arg(contrastRatio(ink, ground))));
        app.page().screenshot(QStringLiteral("session_end_notice_%1").arg(revoked ? "revoked" : "expired"));

        // Well past the 3 s of other notices it is still there; it goes after its own time.
        const auto stays = AuthSessionNavigation::sessionNoticeDuration;
        snackClock.advance(stays - std::chrono::milliseconds(1));
        QVERIFY(app.container().read(snackBarProvider).shown());
        QVERIFY(!app.container().read(snackBarProvider).leaving);
        snackClock.advance(std::chrono::milliseconds(1));
        QVERIFY(app.container().read(snackBarProvider).leaving);
    }
};

QTEST_MAIN(TestSessionEndNotice)
#include "tst_session_end_notice.moc"
