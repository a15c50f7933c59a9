// The call components and the microphone and voice test page, shown offscreen: the standard call
// shell empty and with a conversation, the learner's tile and camera panel, and the test page over
// a scripted recogniser and voice (a device without usable recognition, one with German, one with
// 57 other locales), its push-to-talk round trips and leaving while it records.

#include "core/localization/l10n/app_localizations.h"
#include "core/theme/vk_palette.h"
#include "core/theme/vk_theme.h"
#include "core/utils/run_detached.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "vesk/platform/channels.h"

#include "support/fake_speech_to_text.h"
#include "support/fake_text_to_speech.h"
#include "support/page_harness.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

const QUrl sandboxPage(QStringLiteral("qrc:/qt/qml/Vesk/Speaking/presentation/SpeakingSttSandboxPage.qml"));

// One entry of the voice list handed to the fake voice. With German and de-DE the page's voice
// line reads "TTS: German (de-DE)", so both keys show up in what is checked.
QVariantMap engineVoice(const QString &name, const QString &locale)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("locale"), locale}};
}

// A missing item yields a visible marker instead of a null dereference, so the comparison fails
// with readable text. The marker also can't be mistaken for an item whose text is empty.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// The shell alone, filling the window, with its inputs bound to the harness's properties.
const QByteArray shellPage = R"(import QtQuick
import Vesk.Speaking
Item {
    property var turns: []
    property bool mic: true
    property bool live: true
    property bool enabledControls: true
    property string topic
    property string description
    property int quits: 0
    property int micToggles: 0
    SpeakingStandardCallShell {
        objectName: "shell"
        anchors.fill: parent
        messages: parent.turns
        timeLabel: "04:12"
        micOn: parent.mic
        liveConnected: parent.live
        controlsEnabled: parent.enabledControls
        topicTitle: parent.topic
        topicDescription: parent.description
        quitAction: function() { parent.quits += 1; }
        toggleMicAction: function() { parent.micToggles += 1; }
        toggleCameraAction: function() {}
    }
})";

} // namespace

// Every test runs against a new app container and new fakes from init(), loads its QML into a
// local harness and finds the items by object name. Speech is scripted through the fakes and
// checked from both ends: what the page shows, and which calls the fakes logged. State that
// settles after an event is polled with the QTRY macros; the plain comparisons rely on an earlier
// wait.
class TestSpeakingCallPages : public QObject {
    Q_OBJECT
private:
    // Outlives the single tests, so a language applied in one stays until the next apply; init()
    // puts German back.
    LanguageTranslators m_translators;
    // Owned here, while setAppContainer() is given the bare pointer, so the two have to be set and
    // cleared together.
    std::unique_ptr<ProviderContainer> m_container;
    // Shared with the harness that publishes them, so a test can still change the script and read
    // the call log while the page is using the fakes.
    std::shared_ptr<test::FakeSpeechToText> m_stt;
    std::shared_ptr<test::FakeTextToSpeech> m_tts;

    // Publishes both fakes before any page is loaded, so the page's first call on either speech
    // channel already meets them. The harness is a local of the calling test and is therefore gone
    // before cleanup() takes the container away.
    [[nodiscard]] std::unique_ptr<PageHarness> harness(int width = 800, int height = 700)
    {
        auto page = std::make_unique<PageHarness>(PageHarness::Options{QSize(width, height), {}});
        page->plugins().publish(platform::channels::speechToText, m_stt);
        page->plugins().publish(platform::channels::textToSpeech, m_tts);
        return page;
    }
    // Takes the palette from the theme singleton of the page's own engine, so colours are compared
    // with the ones the page is bound to. The result of the lookup is dereferenced directly, so
    // the Vesk.Core module has to be registered by then; both callers load their page first.
    [[nodiscard]] VkPalette *palette(PageHarness &page)
    {
        return page.engine().singletonInstance<VkTheme *>(qmlTypeId("Vesk.Core", 1, 0, "VkTheme"))->palette();
    }
    // The state holds the message as a TextKey, not as translated text, so tests compare keys here
    // and check the wording separately.
    [[nodiscard]] SnackBarState snackBar() { return m_container->notifier(snackBarProvider).state(); }

private Q_SLOTS:
    void init()
    {
        // A failing QML binding merely logs a warning and leaves the old value in place. This
        // turns such a warning into a test failure; it is set here because it lasts for one test
        // function.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError|ReferenceError")));
        m_translators.apply(QStringLiteral("de"));
        m_container = createAppContainer();
        setAppContainer(m_container.get());
        // New fakes for each test, so neither logged calls nor scripted failures carry over to the
        // next one.
        m_stt = std::make_shared<test::FakeSpeechToText>();
        m_tts = std::make_shared<test::FakeTextToSpeech>();
        // One German voice is the default; germanPackMissing() replaces it.
        m_tts->setVoices(QVariantList{engineVoice(QStringLiteral("German"), QStringLiteral("de-DE"))});
    }
    void cleanup()
    {
        // The global pointer goes first, so nothing can reach the container through it while it is
        // being destroyed.
        setAppContainer(nullptr);
        m_container.reset();
    }

    // Walks one loaded shell through its states by setting properties on the root. Each step
    // starts from what the previous one left, and the two counters run on to the end, so the steps
    // can't be reordered freely.
    void shellEmptyAndWithMessages()
    {
        auto page = harness(800, 640);
        QVERIFY2(page->loadInline(shellPage), qPrintable(page->errors()));
        QQuickItem *root = page->rootItem();
        // Empty: the examiner's hint, then the learner's.
        QVERIFY(page->waitForItem(QStringLiteral("speakingThreadBubble1")));
        QCOMPARE(page->findItem(QStringLiteral("speakingThreadBubble0"))->property("fromExaminer").toBool(), true);
        QCOMPARE(page->findItem(QStringLiteral("speakingThreadBubble0"))->property("text").toString(),
            qtTrId("speakingSivraThreadHintExaminer"));
        QCOMPARE(page->findItem(QStringLiteral("speakingThreadBubble1"))->property("avatarText").toString(),
            QStringLiteral("YO"));
        QVERIFY(!page->findItem(QStringLiteral("speakingCallTopicCard"))->isVisible());
        // The microphone and the live session both start out true in the inline page, and together
        // they give the listening text. The topic starts empty, which is why the card is hidden
        // above.
        QCOMPARE(textOf(page->findItem(QStringLiteral("speakingStatusText"))), qtTrId("speakingSivraListening"));
        QTest::qWait(200);
        page->screenshot(QStringLiteral("speaking_call_shell_empty"));

        // One examiner turn replaces both hints.
        root->setProperty("turns",
            QVariantList{
                QVariantMap{{"id", "m-1"}, {"fromExaminer", true}, {"text", "Guten Tag! Worüber sprechen wir?"}}});
        // The bubble's object name comes from its position, so the hint and the first turn share
        // the name speakingThreadBubble0 and the text is what tells them apart.
        QTRY_COMPARE(page->findItem(QStringLiteral("speakingThreadBubble0"))->property("text").toString(),
            QStringLiteral("Guten Tag! Worüber sprechen wir?"));
        QVERIFY(!page->findItem(QStringLiteral("speakingThreadBubble1")));

        QVariantList turns;
        // Even indexes are the examiner's, odd ones the learner's: m-0, m-2 and m-4 ask, m-1, m-3
        // and m-5 answer. The last bubble is therefore number 5, the one waited for below.
        for (int i = 0; i < 6; ++i) {
            turns << QVariantMap{{"id", QStringLiteral("m-%1").arg(i)}, {"fromExaminer", i % 2 == 0},
                {"text",
                    i % 2 == 0 ? QStringLiteral("Was denken Sie über das Arbeiten im Homeoffice? Erzählen Sie bitte.")
                               : QStringLiteral("Ich arbeite gern zu Hause, weil ich keinen langen Weg habe.")}};
        }
        root->setProperty("turns", turns);
        root->setProperty("topic", QStringLiteral("Arbeiten im Homeoffice"));
        root->setProperty("description", QStringLiteral("Vor- und Nachteile"));
        QTRY_VERIFY(page->findItem(QStringLiteral("speakingThreadBubble5")));
        QVERIFY(page->findItem(QStringLiteral("speakingCallTopicCard"))->isVisible());
        QTest::qWait(200);
        page->screenshot(QStringLiteral("speaking_call_shell_messages"));

        // An empty title hides the card, even with a description.
        root->setProperty("topic", QString());
        QTRY_VERIFY(!page->findItem(QStringLiteral("speakingCallTopicCard"))->isVisible());

        // The microphone open but no live session: not listening, and its control is disabled.
        root->setProperty("live", false);
        QTRY_COMPARE(textOf(page->findItem(QStringLiteral("speakingStatusText"))), qtTrId("speakingCallUnmuteMic"));
        // The click succeeds even on a disabled control, so its result says nothing about the
        // action; the unchanged counter does.
        QVERIFY(page->click(QStringLiteral("speakingSelfMicButton")));
        QCOMPARE(root->property("micToggles").toInt(), 0);
        // Leaving doesn't depend on the live session: the same state that blocks the microphone
        // control still lets the learner quit.
        QVERIFY(page->click(QStringLiteral("speakingSelfLeaveButton")));
        QCOMPARE(root->property("quits").toInt(), 1);
        root->setProperty("live", true);
        // The same button now counts one toggle, which shows that the zero before came from the
        // missing session and not from a click that missed.
        QVERIFY(page->click(QStringLiteral("speakingSelfMicButton")));
        QCOMPARE(root->property("micToggles").toInt(), 1);

        // Controls disabled: the header's back and the tile's controls do nothing.
        root->setProperty("enabledControls", false);
        QTRY_VERIFY(!page->findItem(QStringLiteral("speakingCallBackButton"))->isEnabled());
        QVERIFY(page->click(QStringLiteral("speakingSelfLeaveButton")));
        QVERIFY(page->click(QStringLiteral("speakingSelfMicButton")));
        // Both counters still hold the 1 from the steps above, so neither of the last two clicks
        // reached its action.
        QCOMPARE(root->property("quits").toInt(), 1);
        QCOMPARE(root->property("micToggles").toInt(), 1);
    }

    // The shell at the narrowest window keeps its parts inside it.
    void shellAtTheNarrowestWidth()
    {
        auto page = harness(360, 560);
        QVERIFY2(page->loadInline(shellPage), qPrintable(page->errors()));
        QVERIFY(page->waitForItem(QStringLiteral("speakingCallSelfTile")));
        QQuickItem *thread = page->findItem(QStringLiteral("speakingCallThread"));
        QQuickItem *tile = page->findItem(QStringLiteral("speakingCallSelfTile"));
        QVERIFY(thread->height() > 0);
        QVERIFY(tile->width() <= thread->width());
        QTest::qWait(200);
        page->screenshot(QStringLiteral("speaking_call_shell_360"));
    }

    // The same panel, 120 wide, at two heights. At 30 it has a 20 icon and no label; at 110 the
    // icon is 40 and the label appears. The switch lies somewhere between the two.
    void cameraPanelFollowsItsHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("iconSize");
        QTest::addColumn<bool>("label");
        QTest::newRow("30 high") << 30 << 20 << false;
        QTest::newRow("110 high") << 110 << 40 << true;
    }
    void cameraPanelFollowsItsHeight()
    {
        QFETCH(int, height);
        QFETCH(int, iconSize);
        QFETCH(bool, label);
        auto page = harness(400, 300);
        // On, but with a camera that has not started: the placeholder.
        QVERIFY2(
            page->loadInline(QByteArray("import QtQuick\nimport Vesk.Speaking\nItem { SpeakingLocalCameraPanel {"
                                        " objectName: \"panel\"; width: 120; height: ")
                + QByteArray::number(height)
                + " ; cameraOn: true; cameraController: ({ initialized: false });"
                  " cameraOffLabel: \"Kamera deaktiviert und ausgeschaltet für diese Sitzung\"; compact: true } }"),
            qPrintable(page->errors()));
        QVERIFY(page->waitForItem(QStringLiteral("speakingLocalCameraPlaceholder")));
        QVERIFY(!page->findItem(QStringLiteral("speakingLocalCameraPreview"))->isVisible());
        QCOMPARE(page->findItem(QStringLiteral("speakingLocalCameraIcon"))->property("size").toInt(), iconSize);
        QQuickItem *text = page->findItem(QStringLiteral("speakingLocalCameraLabel"));
        QCOMPARE(text->isVisible(), label);
        // The long label has to fit in two lines at this width. The check is skipped for the low
        // panel, where the label is hidden.
        if (label)
            QVERIFY(text->property("lineCount").toInt() <= 2);
    }

    // A recogniser that answers yes but cannot be used: the page says so and the button stays
    // disabled. One that answers no shows no such line.
    void unusableRecognition_data()
    {
        QTest::addColumn<bool>("answersYes");
        QTest::newRow("initialised, not usable") << true;
        QTest::newRow("initialisation says no") << false;
    }
    void unusableRecognition()
    {
        QFETCH(bool, answersYes);
        m_stt->setUsable(answersYes);
        // Set for both rows, so the answer to initialisation is the one thing that differs. The
        // button ends up disabled either way; the notice follows the answer.
        m_stt->setUnusableAfterInitialize(true);
        auto page = harness(360, 640);
        QVERIFY2(page->load(sandboxPage), qPrintable(page->errors()));
        auto *controller = page->findObject(QStringLiteral("speakingSttSandboxController"));
        // The status is read after the voice check has finished. Without this wait the row that
        // expects no notice could pass simply because the page had not got that far.
        QTRY_VERIFY(controller->property("ttsDiagnosed").toBool());
        QCOMPARE(page->findItem(QStringLiteral("speakingSttSandboxUnavailable"))->isVisible(), answersYes);
        QQuickItem *button = page->findItem(QStringLiteral("speakingPushToTalkButton"));
        QVERIFY(!button->isEnabled());
        QVERIFY(page->click(button));
        // Joining the log turns this into a substring search, so an entry that carries arguments
        // after the word is caught too; contains() on the list would match whole entries.
        QVERIFY(!m_stt->calls().join(u' ').contains(QStringLiteral("listen")));
        QTest::qWait(100);
        if (answersYes)
            page->screenshot(QStringLiteral("speaking_stt_sandbox_unavailable_360"));
    }

    // German is there: its line, the voice's line, and push-to-talk round trips.
    void germanRecognitionAndPushToTalk()
    {
        // German stands second, so finding it can't rest on taking the first locale. The
        // recogniser's ids use an underscore, the voice's locale a hyphen.
        m_stt->setLocaleIds({QStringLiteral("en_US"), QStringLiteral("de_DE")});
        auto page = harness(800, 700);
        QVERIFY2(page->load(sandboxPage), qPrintable(page->errors()));
        auto *controller = page->findObject(QStringLiteral("speakingSttSandboxController"));
        QTRY_VERIFY(controller->property("ttsDiagnosed").toBool());
        QQuickItem *locale = page->findItem(QStringLiteral("speakingSttSandboxLocaleStatus"));
        QCOMPARE(textOf(locale), qtTrId("speakingSttSandboxGermanDetected"));
        // Compared as 8-bit values, because QColor's own equality also looks at the colour model
        // and the finer components.
        QCOMPARE(locale->property("color").value<QColor>().rgba(), palette(*page)->primary().rgba());
        QCOMPARE(textOf(page->findItem(QStringLiteral("speakingSttSandboxVoiceStatus"))),
            QStringLiteral("TTS: German (de-DE)"));
        QVERIFY(!page->findItem(QStringLiteral("speakingSttSandboxUnavailable"))->isVisible());
        QQuickItem *button = page->findItem(QStringLiteral("speakingPushToTalkButton"));
        QVERIFY(button->isEnabled());
        QCOMPARE(textOf(page->findItem(QStringLiteral("speakingSttSandboxTranscript"))),
            qtTrId("speakingSttSandboxNothingYet"));

        // Tap, speak, tap: the transcript.
        QVERIFY(page->click(button));
        QTRY_COMPARE(button->property("phase").toString(), QStringLiteral("recording"));
        // Once recording shows, the voice has already been told to stop, so a sentence still being
        // spoken doesn't run on into the recording.
        QVERIFY(m_tts->calls().contains(QStringLiteral("stop")));
        // The spaces at both ends are deliberate: the transcript below has to come out trimmed.
        // The text arrives while recording, and the second tap ends the round.
        m_stt->emitFinal(QStringLiteral("  Ich heiße Mira und wohne in Köln. "));
        QTest::qWait(100);
        page->screenshot(QStringLiteral("speaking_stt_sandbox_recording"));
        QVERIFY(page->click(button));
        QTRY_COMPARE(textOf(page->findItem(QStringLiteral("speakingSttSandboxTranscript"))),
            QStringLiteral("Ich heiße Mira und wohne in Köln."));
        // Read without a wait: when the transcript is on the page, the button must already be idle
        // again.
        QCOMPARE(button->property("phase").toString(), QStringLiteral("idle"));
        QTest::qWait(100);
        page->screenshot(QStringLiteral("speaking_stt_sandbox_transcript"));

        // Tap, silence, tap: no transcript, and the no-speech notice.
        QVERIFY(page->click(button));
        QTRY_COMPARE(button->property("phase").toString(), QStringLiteral("recording"));
        QVERIFY(page->click(button));
        QTRY_COMPARE_WITH_TIMEOUT(snackBar().message, TextKey(QStringLiteral("speakingSttSandboxNoSpeech")), 5000);
        // The sentence from the first round is gone: a round without speech puts the placeholder
        // back instead of keeping the old transcript.
        QCOMPARE(textOf(page->findItem(QStringLiteral("speakingSttSandboxTranscript"))),
            qtTrId("speakingSttSandboxNothingYet"));
        // The snack bar was checked by its key, so the German wording is checked here on its own.
        QCOMPARE(
            qtTrId("speakingSttSandboxNoSpeech"), QStringLiteral("Keine Sprache erkannt. Bitte erneut versuchen."));

        // The examiner's voice.
        QVERIFY(page->click(QStringLiteral("speakingSttSandboxTestVoice")));
        // A log entry is the call's name followed by its argument, so this one match covers the
        // entire spoken sentence.
        QTRY_VERIFY(
            m_tts->calls().contains(QStringLiteral("speak Guten Tag! Ich bin Sivra. Sprechen Sie bitte deutlich.")));
    }

    // A start that fails is shown, and the button stays idle.
    void failedStartIsShown()
    {
        // With German listed the button is enabled, so the failure comes from the start of
        // listening and not from the checks before it.
        m_stt->setLocaleIds({QStringLiteral("de_DE")});
        m_stt->failListens(QStringLiteral("microphone busy"));
        auto page = harness(800, 700);
        QVERIFY2(page->load(sandboxPage), qPrintable(page->errors()));
        QQuickItem *button = page->findItem(QStringLiteral("speakingPushToTalkButton"));
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(page->click(button));
        QTRY_COMPARE(snackBar().type, static_cast<int>(VkSnackBar::Type::Error));
        // The wording is left open; what counts is that an error with some text is shown and that
        // the button doesn't hang in recording.
        QVERIFY(!snackBar().message.isEmpty());
        QCOMPARE(button->property("phase").toString(), QStringLiteral("idle"));
    }

    // 57 locales, none German: the pack-missing line with the count, in the error colour; no
    // German voice either.
    void germanPackMissing()
    {
        m_translators.apply(QStringLiteral("en"));
        QStringList ids;
        // Gives x0_YY to x56_YY, 57 ids with no German among them. The number comes back in the
        // expected line.
        for (int i = 0; i < 57; ++i)
            ids << QStringLiteral("x%1_YY").arg(i);
        m_stt->setLocaleIds(ids);
        m_tts->setVoices(QVariantList{engineVoice(QStringLiteral("English"), QStringLiteral("en-US"))});
        auto page = harness(360, 640);
        // Applied again now that the engine exists, and before the page is loaded, since the
        // expected lines below are literal English text.
        m_translators.apply(QStringLiteral("en"), &page->engine());
        QVERIFY2(page->load(sandboxPage), qPrintable(page->errors()));
        auto *controller = page->findObject(QStringLiteral("speakingSttSandboxController"));
        QTRY_VERIFY(controller->property("ttsDiagnosed").toBool());
        QQuickItem *locale = page->findItem(QStringLiteral("speakingSttSandboxLocaleStatus"));
        QCOMPARE(textOf(locale),
            QStringLiteral("STT: de_DE pack missing (57 locales listed). Install German in system settings."));
        QCOMPARE(locale->property("color").value<QColor>().rgba(), palette(*page)->error().rgba());
        QQuickItem *voice = page->findItem(QStringLiteral("speakingSttSandboxVoiceStatus"));
        QCOMPARE(textOf(voice), QStringLiteral("TTS: no German voice — install a DE voice in system settings"));
        QCOMPARE(voice->property("color").value<QColor>().rgba(), palette(*page)->error().rgba());
        QTest::qWait(100);
        page->screenshot(QStringLiteral("speaking_stt_sandbox_pack_missing_360"));
        // Puts German back for what follows. If a check above fails, this line is not reached, but
        // init() applies German before the next test anyway.
        m_translators.apply(QStringLiteral("de"));
    }

    // Leaving while it records stops the recogniser at once.
    void leavingStopsListening()
    {
        m_stt->setLocaleIds({QStringLiteral("de_DE")});
        auto page = harness(800, 700);
        QVERIFY2(page->load(sandboxPage), qPrintable(page->errors()));
        QQuickItem *button = page->findItem(QStringLiteral("speakingPushToTalkButton"));
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(page->click(button));
        QTRY_COMPARE(button->property("phase").toString(), QStringLiteral("recording"));
        // Starting to record already logged a stop on the voice, as the round trip test shows.
        // With both logs emptied, the stops found below can only come from leaving.
        m_stt->clearCalls();
        m_tts->clearCalls();
        // Loading an empty item in the same harness replaces the page, which is how leaving is
        // played here.
        QVERIFY2(page->loadInline("import QtQuick\nItem {}"), qPrintable(page->errors()));
        QTRY_VERIFY(m_stt->calls().contains(QStringLiteral("stop")));
        QVERIFY(m_tts->calls().contains(QStringLiteral("stop")));
        // Waits until the page's detached speech work has run out, so none of it is left when the
        // harness and the container go. The label has to match the one the work was started under.
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("speaking test page speech")), 0);
    }
};

QTEST_MAIN(TestSpeakingCallPages)
#include "tst_speaking_call_pages.moc"
