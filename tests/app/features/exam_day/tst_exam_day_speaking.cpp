// The exam's speaking page over the stand-in backend: the typed panel where speech recognition is
// missing (as on this desktop), the microphone over a scripted recogniser, the review dialog,
// sending each Teil once, the marks kept on the device, and the 5 s limit on the recogniser's
// start (on a manual clock). Screenshots at 1280 and 360 px and the layout audit.

#include "core/localization/l10n/app_localizations.h"
#include "core/localization/locale_provider.h"
#include "core/plugins/plugin_access.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/theme/theme_mode_provider.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/data/local/exam_speaking_sent_marks.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_day_speaking_page_controller.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "exam_day_page_support.h"

#include "../standin_api.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_speech_to_text.h"
#include "support/layout_audit.h"
#include "support/manual_clock.h"
#include "support/page_harness.h"
#include "support/shown_text.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;
using vesk::test::PageHarness;

namespace {

const QStringList speakingPageTasks{QStringLiteral("exam-day speaking start-up"),
    QStringLiteral("exam-day speaking microphone"), QStringLiteral("exam-day speaking send")};

// The router view with the app's snack bar over it, as the app shows pages.
const QByteArray speakingHost = "import QtQuick\nimport Vesk\nItem {\n    property alias router: view.router\n"
                                "    RouterView { id: view; anchors.fill: parent }\n"
                                "    VkSnackBarView { anchors.fill: parent }\n}\n";

// The app over the stand-in with an attempt of the open session, and the router (starting at the
// hub) and the page harness the test shows the speaking page in; at the end the page's work, the
// hub's refresh and the calls still under way end while the harness's stores are still there.
struct SpeakingRig : test::ExamDayStandinApp {
    SpeakingRig()
        : ExamDayStandinApp(QStringLiteral("tst_exam_day_speaking"),
            speakingPageTasks + QStringList{ExamDayRepository::sessionsRefreshTask})
    {
        attemptId = test::awaitTask(repository()->startSession(QStringLiteral("s-open"))).attemptId;
    }

    // The repository the pages use.
    [[nodiscard]] std::shared_ptr<ExamDayRepository> repository() const
    {
        return container->read(examDayRepositoryProvider);
    }
    [[nodiscard]] QString speakingPath() const
    {
        return QStringLiteral("/api/exams/attempts/%1/speaking").arg(attemptId);
    }
    // The bodies of the page's sends, in order.
    [[nodiscard]] QList<QJsonObject> sends()
    {
        QList<QJsonObject> bodies;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QStringLiteral("POST")
                && object.value(QStringLiteral("path")).toString() == speakingPath())
                bodies.append(object.value(QStringLiteral("body")).toObject());
        }
        return bodies;
    }
    [[nodiscard]] SnackBarState snack() const { return container->notifier(snackBarProvider).state(); }
    [[nodiscard]] QString snackText() const { return test::shownText(snack().message); }

    QString attemptId;
};

QQuickItem *speakingChild(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = speakingChild(child, name))
            return found;
    }
    return nullptr;
}

// An item of the review dialog (in the window's overlay), once it is shown and laid out (the
// dialog places itself by its height, known only after its texts are laid out).
QQuickItem *speakingDialogItem(PageHarness &page, const QString &name)
{
    QPointF last(-1, -1);
    int steady = 0;
    for (int step = 0; step < 250; ++step) { // at most 5 s
        QQuickItem *found = speakingChild(page.window().contentItem(), name);
        if (found && found->isVisible() && found->opacity() > 0.99) {
            const QPointF now = found->mapToScene(QPointF(0, 0));
            steady = std::exchange(last, now) == now ? steady + 1 : 0;
            if (steady >= 3)
                return found;
        }
        QTest::qWait(20);
    }
    return nullptr;
}

bool speakingDialogShown(PageHarness &page)
{
    QQuickItem *title = speakingChild(page.window().contentItem(), QStringLiteral("examDaySpeakingReviewTitle"));
    return title && title->isVisible();
}

bool speakingShown(PageHarness &page, const QString &name)
{
    QQuickItem *item = page.findItem(name);
    return item && item->isVisible();
}

// What a Teil's card shows: its icon, and whether its "Gesendet" pill is there.
QString teilIcon(PageHarness &page, int teil)
{
    QQuickItem *icon = speakingChild(
        page.findItem(QStringLiteral("examDaySpeakingTeil_%1").arg(teil)), QStringLiteral("examDaySpeakingTeilIcon"));
    return icon ? icon->property("icon").toString() : QString();
}

bool teilPillShown(PageHarness &page, int teil)
{
    QQuickItem *pill = speakingChild(
        page.findItem(QStringLiteral("examDaySpeakingTeil_%1").arg(teil)), QStringLiteral("examDaySpeakingSentPill"));
    return pill && pill->isVisible();
}

QString typedText(PageHarness &page)
{
    QObject *field = page.findObject(QStringLiteral("examDaySpeakingTypedField"));
    return field ? field->property("text").toString() : QString();
}

void setTypedText(PageHarness &page, const QString &text)
{
    if (QObject *field = page.findObject(QStringLiteral("examDaySpeakingTypedField")))
        field->setProperty("text", text);
}

QStringList storedMarks(PageHarness &page, const QString &attemptId)
{
    return page.plugins()
        .fakePreferences()
        .getStringList(ExamSpeakingSentMarks::keyPrefix + attemptId)
        .value_or(QStringList{QStringLiteral("<none>")});
}

} // namespace

class TestExamDaySpeaking : public QObject {
    Q_OBJECT

    LanguageTranslators m_translators;

    // The speaking page of the rig's attempt, ready.
    ExamDaySpeakingPageController *open(PageHarness &page, Router &router, const SpeakingRig &rig)
    {
        if (!page.loadInline(speakingHost, {{"router", QVariant::fromValue(&router)}})) {
            qWarning().noquote() << page.errors();
            return nullptr;
        }
        rootNavigator().attach(&router);
        if (!test::waitFor([&] { return !router.isNavigating(); }, 5000))
            return nullptr;
        router.go(QStringLiteral("/exam-day/attempt/%1/speaking").arg(rig.attemptId));
        QQuickItem *item = page.waitForItem(QStringLiteral("examDaySpeakingPage"), 8000);
        auto *speaking = item ? item->findChild<ExamDaySpeakingPageController *>() : nullptr;
        if (!speaking || !test::waitFor([&] { return speaking->ready(); }, 8000))
            return nullptr;
        return speaking;
    }

    // Presses the typed panel's "Senden" and answers the dialog with its main button.
    static bool sendTypedAndConfirm(PageHarness &page)
    {
        if (!page.click(QStringLiteral("examDaySpeakingSendTyped")))
            return false;
        QQuickItem *confirm = speakingDialogItem(page, QStringLiteral("examDaySpeakingReviewMain"));
        return confirm && page.click(confirm);
    }

private Q_SLOTS:
    void init() { m_translators.apply(QStringLiteral("de")); }

    // Without speech recognition the learner types: Teil 1 goes to the examiner after the
    // confirmation, is marked sent on the card and on the device, and Teil 2 becomes current.
    void typedPanelSendsTeilAndAdvances_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280") << QSize(1280, 800);
        QTest::newRow("360") << QSize(360, 740);
    }
    void typedPanelSendsTeilAndAdvances()
    {
        QFETCH(QSize, window);
        SpeakingRig rig;
        Router &router = rig.router();
        PageHarness::Options options;
        options.windowSize = window;
        PageHarness &page = rig.page(options);
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);
        QVERIFY(!speaking->speechAvailable());
        QVERIFY(speakingShown(page, QStringLiteral("examDaySpeakingTypedPanel")));
        QVERIFY(!speakingShown(page, QStringLiteral("examDaySpeakingMicPanel")));
        QCOMPARE(page.findObject(QStringLiteral("examDaySpeakingPageTitle"))->property("text").toString(),
            QStringLiteral("Sprechen"));
        QCOMPARE(teilIcon(page, 1), QStringLiteral("radio_button_checked"));
        QCOMPARE(teilIcon(page, 2), QStringLiteral("radio_button_unchecked"));
        QVERIFY(!teilPillShown(page, 1));
        const QString suffix = QString::number(window.width());
        page.screenshot(QStringLiteral("exam_day_speaking_typed_") + suffix);

        const QString said = QStringLiteral("Ich wohne seit zwei Jahren in Berlin.");
        QVERIFY(page.typeText(QStringLiteral("examDaySpeakingTypedField"), QStringLiteral("  ") + said + " "));
        QVERIFY(page.click(QStringLiteral("examDaySpeakingSendTyped")));
        QQuickItem *confirm = speakingDialogItem(page, QStringLiteral("examDaySpeakingReviewMain"));
        QVERIFY(confirm);
        QCOMPARE(speakingChild(page.window().contentItem(), QStringLiteral("examDaySpeakingReviewTitle"))
                     ->property("text")
                     .toString(),
            QStringLiteral("Diesen Teil senden?"));
        page.screenshot(QStringLiteral("exam_day_speaking_review_") + suffix);
        QVERIFY(rig.sends().isEmpty());
        QVERIFY(page.click(confirm));

        QTRY_COMPARE(speaking->currentTeil(), 2);
        QCOMPARE(rig.snackText(), QStringLiteral("An Ihren Prüfer gesendet. Das ist nicht Ihre Note."));
        QCOMPARE(rig.snack().type, static_cast<int>(VkSnackBar::Type::Success));
        QCOMPARE(rig.sends(), (QList<QJsonObject>{QJsonObject{{"teilNumber", 1}, {"transcript", said}}}));
        QCOMPARE(storedMarks(page, rig.attemptId), QStringList{QStringLiteral("1")});
        QCOMPARE(typedText(page), QString());
        QCOMPARE(teilIcon(page, 1), QStringLiteral("check_circle"));
        QCOMPARE(teilIcon(page, 2), QStringLiteral("radio_button_checked"));
        QVERIFY(teilPillShown(page, 1));
        QTRY_VERIFY(!speaking->sending());
        QTest::qWait(150);
        page.screenshot(QStringLiteral("exam_day_speaking_sent_") + suffix);

        // The sent Teil's card no longer reacts; another open one does.
        QVERIFY(page.click(QStringLiteral("examDaySpeakingTeil_1")));
        QCOMPARE(speaking->currentTeil(), 2);
        QVERIFY(page.click(QStringLiteral("examDaySpeakingTeil_3")));
        QCOMPARE(speaking->currentTeil(), 3);

        // The back arrow leads to the attempt.
        QVERIFY(page.click(speakingChild(page.findItem(QStringLiteral("examDaySpeakingPage")), "vkModuleBack")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day/attempt/%1").arg(rig.attemptId));
    }

    // A Teil the server already has (sent from another device, or before the marks were lost)
    // is marked sent with its own notice; the typed text stays. Sending all three ends with no
    // panel.
    void secondSendOfTeilIsMarkedSent()
    {
        SpeakingRig rig;
        (void)test::awaitTask(rig.repository()->submitSpeaking(rig.attemptId, 1, QStringLiteral("Erster Versuch.")));
        Router &router = rig.router();
        PageHarness &page = rig.page();
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);
        QCOMPARE(speaking->currentTeil(), 1);
        setTypedText(page, QStringLiteral("Zweiter Versuch."));
        QVERIFY(sendTypedAndConfirm(page));
        QTRY_COMPARE(speaking->currentTeil(), 2);
        QCOMPARE(rig.snackText(), QStringLiteral("Dieser Teil wurde bereits gesendet."));
        QCOMPARE(rig.snack().type, static_cast<int>(VkSnackBar::Type::Info));
        QVERIFY(teilPillShown(page, 1));
        QCOMPARE(typedText(page), QStringLiteral("Zweiter Versuch."));
        QCOMPARE(storedMarks(page, rig.attemptId), QStringList{QStringLiteral("1")});
        QTRY_VERIFY(!speaking->sending());

        for (const int teil : {2, 3}) {
            setTypedText(page, QStringLiteral("Teil %1 gesagt.").arg(teil));
            QVERIFY(sendTypedAndConfirm(page));
            QTRY_VERIFY(speaking->isSent(teil));
            QTRY_VERIFY(!speaking->sending());
        }
        QVERIFY(speaking->allSent());
        QCOMPARE(speaking->currentTeil(), 3);
        QVERIFY(!speakingShown(page, QStringLiteral("examDaySpeakingTypedPanel")));
        QVERIFY(!speakingShown(page, QStringLiteral("examDaySpeakingMicPanel")));
        QCOMPARE(storedMarks(page, rig.attemptId), (QStringList{"1", "2", "3"}));
        QCOMPARE(rig.sends().size(), 4); // the first came from the rig itself
        page.screenshot(QStringLiteral("exam_day_speaking_all_sent"));
    }

    // The marks stored on the device decide the current Teil and which cards show "Gesendet";
    // the reading stops at the first item that is no number.
    void storedMarksChooseCurrentTeil_data()
    {
        QTest::addColumn<QVariant>("stored"); // a string list, or another kind of value
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<bool>("panel");

        QTest::newRow("none") << QVariant() << 1 << QList<int>{} << true;
        QTest::newRow("1 and 3") << QVariant(QStringList{"1", "3"}) << 2 << QList<int>{1, 3} << true;
        QTest::newRow("3 only") << QVariant(QStringList{"3"}) << 1 << QList<int>{3} << true;
        QTest::newRow("all three") << QVariant(QStringList{"2", "3", "1"}) << 1 << QList<int>{2, 3, 1} << false;
        QTest::newRow("a bad item") << QVariant(QStringList{"2", "x", "1"}) << 1 << QList<int>{2} << true;
        QTest::newRow("twice the same") << QVariant(QStringList{"1", "1"}) << 2 << QList<int>{1} << true;
        QTest::newRow("not a list") << QVariant(QStringLiteral("1,2")) << 1 << QList<int>{} << true;
    }
    void storedMarksChooseCurrentTeil()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, current);
        QFETCH(QList<int>, sent);
        QFETCH(bool, panel);
        SpeakingRig rig;
        Router &router = rig.router();
        PageHarness &page = rig.page();
        const QString key = ExamSpeakingSentMarks::keyPrefix + rig.attemptId;
        if (stored.typeId() == QMetaType::QStringList)
            page.plugins().fakePreferences().setStringList(key, stored.toStringList());
        else if (stored.isValid())
            page.plugins().fakePreferences().setString(key, stored.toString());
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);
        QCOMPARE(speaking->currentTeil(), current);
        QVariantList expected;
        for (const int teil : sent)
            expected.append(teil);
        QCOMPARE(speaking->sentTeile(), expected);
        for (const int teil : {1, 2, 3}) {
            QCOMPARE(teilPillShown(page, teil), sent.contains(teil));
            QCOMPARE(teilIcon(page, teil),
                sent.contains(teil)   ? QStringLiteral("check_circle")
                    : teil == current ? QStringLiteral("radio_button_checked")
                                      : QStringLiteral("radio_button_unchecked"));
        }
        QCOMPARE(speakingShown(page, QStringLiteral("examDaySpeakingTypedPanel")), panel);
        // A sent Teil's card does not react.
        if (!sent.isEmpty()) {
            QVERIFY(page.click(QStringLiteral("examDaySpeakingTeil_%1").arg(sent.first())));
            QCOMPARE(speaking->currentTeil(), current);
        }
        if (QTest::currentDataTag() == QByteArray("1 and 3"))
            page.screenshot(QStringLiteral("exam_day_speaking_stored_1_3"));
    }

    // Blank text, a cancelled or dismissed dialog and a refused send all leave the Teil unsent
    // and current; the learner can send it afterwards. The field takes at most 10000 characters.
    void nothingSentUntilConfirmedAndAccepted()
    {
        SpeakingRig rig;
        Router &router = rig.router();
        PageHarness &page = rig.page();
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);

        // The field keeps at most 10000 characters.
        setTypedText(page, QString(10005, QLatin1Char('a')));
        QCOMPARE(typedText(page).size(), 10000);

        // Only spaces: the no-speech notice, no dialog.
        setTypedText(page, QStringLiteral("   \n "));
        QVERIFY(page.click(QStringLiteral("examDaySpeakingSendTyped")));
        QTRY_COMPARE(rig.snackText(), QStringLiteral("Keine Sprache erkannt. Bitte erneut versuchen."));
        QVERIFY(!speakingDialogShown(page));

        // Cancelled, then dismissed with Escape.
        setTypedText(page, QStringLiteral("Ich lerne Deutsch."));
        QVERIFY(page.click(QStringLiteral("examDaySpeakingSendTyped")));
        QQuickItem *cancel = speakingDialogItem(page, QStringLiteral("examDaySpeakingReviewSecond"));
        QVERIFY(cancel);
        QVERIFY(page.click(cancel));
        QTRY_VERIFY(!speakingDialogShown(page));
        QVERIFY(page.click(QStringLiteral("examDaySpeakingSendTyped")));
        QVERIFY(speakingDialogItem(page, QStringLiteral("examDaySpeakingReviewMain")));
        page.pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!speakingDialogShown(page));
        QTest::qWait(100);
        QVERIFY(rig.sends().isEmpty());
        QCOMPARE(typedText(page), QStringLiteral("Ich lerne Deutsch."));
        QCOMPARE(speaking->currentTeil(), 1);

        // Refused by the server: the error notice; the Teil stays unsent and current.
        rig.api.script({{"method", "POST"}, {"path", rig.speakingPath()}, {"status", 503}, {"times", 1},
            {"body", QJsonObject{{"message", "UNAVAILABLE"}}}});
        QVERIFY(sendTypedAndConfirm(page));
        QTRY_COMPARE(rig.snack().type, static_cast<int>(VkSnackBar::Type::Error));
        QTRY_VERIFY(!speaking->sending());
        QCOMPARE(rig.snackText(), QStringLiteral("Etwas ist schiefgelaufen. Bitte erneut versuchen."));
        QVERIFY(!speaking->isSent(1));
        QCOMPARE(speaking->currentTeil(), 1);
        QCOMPARE(typedText(page), QStringLiteral("Ich lerne Deutsch."));
        QCOMPARE(storedMarks(page, rig.attemptId), QStringList{QStringLiteral("<none>")});

        // A second try goes through.
        QVERIFY(sendTypedAndConfirm(page));
        QTRY_VERIFY(speaking->isSent(1));
        QTRY_VERIFY(!speaking->sending());
        const QJsonObject both{{"teilNumber", 1}, {"transcript", "Ich lerne Deutsch."}};
        QCOMPARE(rig.sends(), (QList<QJsonObject>{both, both})); // the refused one, then this
    }

    // While a send is on its way, no card, no button and no second confirmation starts anything.
    void nothingReactsWhileSending()
    {
        SpeakingRig rig;
        rig.api.script({{"method", "POST"}, {"path", rig.speakingPath()}, {"delayMs", 1500}, {"times", 1}});
        Router &router = rig.router();
        PageHarness &page = rig.page();
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);
        setTypedText(page, QStringLiteral("Guten Tag."));
        QVERIFY(sendTypedAndConfirm(page));
        QTRY_VERIFY(speaking->sending());
        QVERIFY(!page.findItem(QStringLiteral("examDaySpeakingSendTyped"))->isEnabled());
        QVERIFY(page.click(QStringLiteral("examDaySpeakingTeil_3")));
        speaking->sendTyped(QStringLiteral("Noch einmal."));
        speaking->confirmSend(true);
        QVERIFY(!speakingDialogShown(page));
        QCOMPARE(speaking->currentTeil(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!speaking->sending(), 8000);
        QCOMPARE(speaking->currentTeil(), 2);
        QCOMPARE(rig.sends().size(), 1);
    }

    // With a recogniser, the microphone panel: start, the final pieces heard, stop, confirm:
    // the pieces joined go out for the current Teil. A silent recording sends nothing, a start
    // the recogniser refuses lets the learner try again, and leaving stops the microphone.
    void microphoneSendsItsTranscript()
    {
        SpeakingRig rig;
        Router &router = rig.router();
        PageHarness::Options options;
        options.windowSize = QSize(360, 740);
        PageHarness &page = rig.page(options);
        auto stt = std::make_shared<test::FakeSpeechToText>();
        stt->setLocaleIds({QStringLiteral("en_US"), QStringLiteral("de_DE")});
        page.plugins().publish(platform::channels::speechToText, stt);
        page.plugins().fakePreferences().setStringList(
            ExamSpeakingSentMarks::keyPrefix + rig.attemptId, {QStringLiteral("1")});
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);
        QVERIFY(speaking->speechAvailable());
        QCOMPARE(speaking->currentTeil(), 2);
        QVERIFY(speakingShown(page, QStringLiteral("examDaySpeakingMicPanel")));
        QVERIFY(!speakingShown(page, QStringLiteral("examDaySpeakingTypedPanel")));
        QObject *micButton = page.findObject(QStringLiteral("examDaySpeakingMicButton"));
        QCOMPARE(micButton->property("label").toString(), QStringLiteral("Sprechen starten"));
        page.screenshot(QStringLiteral("exam_day_speaking_mic_360"));

        QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
        QTRY_VERIFY(stt->count(QStringLiteral("listen de_DE")) >= 1);
        QVERIFY(speaking->recording());
        QCOMPARE(micButton->property("label").toString(), QStringLiteral("Stoppen und prüfen"));
        QVERIFY(speakingShown(page, QStringLiteral("examDaySpeakingListening")));
        page.screenshot(QStringLiteral("exam_day_speaking_recording_360"));
        stt->emitPartial(QStringLiteral("Ich heiße"));
        stt->emitFinal(QStringLiteral("Ich heiße Mira."));
        // The recogniser listens again after each final piece.
        QTRY_VERIFY(stt->count(QStringLiteral("listen de_DE")) >= 2);
        stt->emitFinal(QStringLiteral(" Ich komme aus Köln. "));
        QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
        QQuickItem *confirm = speakingDialogItem(page, QStringLiteral("examDaySpeakingReviewMain"));
        QVERIFY(confirm);
        QVERIFY(!speaking->recording());
        QVERIFY(page.click(confirm));
        QTRY_VERIFY(speaking->isSent(2));
        QTRY_VERIFY(!speaking->sending());
        QCOMPARE(rig.sends(),
            (QList<QJsonObject>{QJsonObject{
                {"teilNumber", 2}, {"transcript", QStringLiteral("Ich heiße Mira. Ich komme aus Köln.")}}}));
        QCOMPARE(speaking->currentTeil(), 3);
        QCOMPARE(rig.snackText(), QStringLiteral("An Ihren Prüfer gesendet. Das ist nicht Ihre Note."));

        // Nothing heard: the no-speech notice, nothing sent.
        QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
        QTRY_VERIFY(speaking->recording());
        QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!speaking->recording(), 8000);
        QTRY_COMPARE(rig.snackText(), QStringLiteral("Keine Sprache erkannt. Bitte erneut versuchen."));
        QVERIFY(!speakingDialogShown(page));
        QCOMPARE(rig.sends().size(), 1);

        // The recogniser refuses to start: the button offers a new start.
        stt->failListens(QStringLiteral("audio device busy"), 1);
        QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
        QTRY_VERIFY(!speaking->recording());
        QCOMPARE(micButton->property("label").toString(), QStringLiteral("Sprechen starten"));
        QCOMPARE(speaking->currentTeil(), 3);

        // Leaving while recording turns the microphone off.
        const int listens = stt->count(QStringLiteral("listen de_DE"));
        QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
        QTRY_VERIFY(stt->count(QStringLiteral("listen de_DE")) > listens);
        const int stops = stt->count(QStringLiteral("stop"));
        QVERIFY(page.click(speakingChild(page.findItem(QStringLiteral("examDaySpeakingPage")), "vkModuleBack")));
        QTRY_COMPARE(router.currentLocation(), QStringLiteral("/exam-day/attempt/%1").arg(rig.attemptId));
        QTRY_VERIFY(stt->count(QStringLiteral("stop")) > stops);
        QCOMPARE(rig.sends().size(), 1);
    }

    // The recogniser's start is awaited at most 5 s: an answer after that is ignored and the
    // learner types for the whole visit.
    void speechStartIsBoundedToFiveSeconds_data()
    {
        QTest::addColumn<int>("answerAfterMs");
        QTest::addColumn<bool>("available");
        QTest::newRow("after 4 s") << 4000 << true;
        QTest::newRow("after 6 s") << 6000 << false;
    }
    void speechStartIsBoundedToFiveSeconds()
    {
        QFETCH(int, answerAfterMs);
        QFETCH(bool, available);
        test::FakePluginRegistry plugins;
        setPluginRegistry(&plugins);
        auto stt = std::make_shared<test::FakeSpeechToText>();
        stt->holdInitialize(true);
        plugins.publish(platform::channels::speechToText, stt);
        ManualClock clock;
        auto container = createAppContainer();
        {
            ExamDaySpeakingPageController speaking;
            speaking.setContainer(container.get());
            speaking.setTimerSource(&clock);
            speaking.setAttemptId(QStringLiteral("a-slow"));
            speaking.componentComplete();
            QTRY_VERIFY(stt->initializeHeld());
            clock.advance(std::min(answerAfterMs, 5000) - 1);
            QVERIFY(!speaking.ready());
            if (answerAfterMs < 5000) {
                stt->releaseInitialize();
            } else {
                clock.advance(1);
                QTRY_VERIFY(speaking.ready());
                QVERIFY(!speaking.speechAvailable());
                clock.advance(answerAfterMs - 5000);
                stt->releaseInitialize();
            }
            QTRY_VERIFY(speaking.ready());
            QTest::qWait(50);
            QCOMPARE(speaking.speechAvailable(), available);
            QCOMPARE(speaking.currentTeil(), 1);
        }
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("exam-day speaking microphone")), 0);
        setPluginRegistry(nullptr);
    }

    // The page in its states passes the layout audit at four widths, light and dark, in the
    // three languages: the microphone panel (idle, recording, the review dialog) and the typed
    // panel (empty, and with more lines than it shows).
    void layoutAudit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("speech");
        for (const int width : {360, 500, 800, 1280}) {
            for (const bool dark : {false, true}) {
                for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")}) {
                    for (const bool speech : {true, false})
                        QTest::addRow("%d %s %s %s", width, dark ? "dark" : "light", qPrintable(language),
                            speech ? "microphone" : "typed")
                            << width << dark << language << speech;
                }
            }
        }
    }
    void layoutAudit()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, speech);
        SpeakingRig rig;
        rig.container->notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        rig.container->notifier(localeProvider).changeLocale(language);
        Router &router = rig.router();
        PageHarness::Options options;
        options.windowSize = QSize(width, 800);
        PageHarness &page = rig.page(options);
        m_translators.apply(language, &page.engine());
        auto stt = std::make_shared<test::FakeSpeechToText>();
        if (speech)
            page.plugins().publish(platform::channels::speechToText, stt);
        page.plugins().fakePreferences().setStringList(
            ExamSpeakingSentMarks::keyPrefix + rig.attemptId, {QStringLiteral("2")});
        auto *speaking = open(page, router, rig);
        QVERIFY(speaking);

        QStringList report;
        const auto audit = [&](const QString &name) {
            QTest::qWait(100);
            page.screenshot(QStringLiteral("layout_exam_day_speaking_%1_%2_%3_%4")
                                .arg(width)
                                .arg(dark ? "dark" : "light", language, name));
            const auto findings = test::auditLayout(page.rootItem());
            if (!findings.isEmpty()) {
                report << name;
                for (const QString &line : test::describeFindings(findings).split(QLatin1Char('\n')))
                    qInfo().noquote() << name << line;
            }
        };
        if (speech) {
            audit(QStringLiteral("microphone"));
            QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
            QTRY_VERIFY(stt->count(QStringLiteral("listen de_DE")) >= 1);
            audit(QStringLiteral("recording"));
            stt->emitFinal(QStringLiteral("Ich heiße Mira."));
            QVERIFY(page.click(QStringLiteral("examDaySpeakingMicButton")));
            QVERIFY(speakingDialogItem(page, QStringLiteral("examDaySpeakingReviewMain")));
            audit(QStringLiteral("review"));
            page.pressKey(Qt::Key_Escape);
            QTRY_VERIFY(!speakingDialogShown(page));
        } else {
            audit(QStringLiteral("typed"));
            QStringList lines;
            for (int i = 0; i < 14; ++i)
                lines << QStringLiteral("Ich erzähle von meinem Wochenende in den Bergen, Zeile %1.").arg(i + 1);
            setTypedText(page, lines.join(QLatin1Char('\n')));
            audit(QStringLiteral("typed_long"));
        }
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("layout faults on ") + report.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestExamDaySpeaking)
#include "tst_exam_day_speaking.moc"
