// The voice service over a scripted synthesiser (FakeTextToSpeech on the plugin's channel): the
// German voice's priority, the judgement of the engine's answers, the diagnosis, configuring once,
// and blank texts.

#include "core/plugins/plugin_access.h"
#include "features/speaking/services/speaking_speech_locale_utils.h"
#include "features/speaking/services/speaking_tts_service.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_text_to_speech.h"

#include "vesk/platform/channels.h"

#include <QTest>

using namespace vesk;
using namespace vesk::SpeakingSpeechLocaleUtils;

namespace {

// Without a locale the key is left out altogether, which is a different case from a locale that is
// present but empty.
SpeakingTtsVoice voice(const QString &name, const std::optional<QString> &locale)
{
    SpeakingTtsVoice voice{{QStringLiteral("name"), name}};
    if (locale)
        voice.insert(QStringLiteral("locale"), *locale);
    return voice;
}

// Builds a voice in the raw form the engine answers with; the locale is a QVariant so that a test
// can also pass a null one.
QVariantMap engineVoice(const QString &name, const QVariant &locale)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("locale"), locale}};
}

} // namespace

class TestSpeakingTts : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;
    std::shared_ptr<test::FakeTextToSpeech> m_tts;

private Q_SLOTS:
    // Runs before every test function and data row, so each starts with an empty call log. The
    // services are local to the tests, so no cleanup is needed for them.
    void init()
    {
        setPluginRegistry(&m_plugins);
        m_tts = std::make_shared<test::FakeTextToSpeech>();
        m_plugins.publish(platform::channels::textToSpeech, m_tts);
    }

    void voicePriority_data()
    {
        QTest::addColumn<QList<SpeakingTtsVoice>>("voices");
        QTest::addColumn<QString>("chosen"); // "" for none
        // "de_DE" counts as de-DE: underscore and hyphen are equal, so Bernd wins although Anna is
        // listed first.
        QTest::newRow("de_DE before de-AT") << QList<SpeakingTtsVoice>{voice("Anna", "de-AT"), voice("Bernd", "de_DE"),
            voice("Sam", "en-US")} << "Bernd";
        QTest::newRow("equal rank: the engine's order")
            << QList<SpeakingTtsVoice>{voice("Chris", "de-CH"), voice("Anna", "de-AT")} << "Chris";
        // Order in the list does not help the variant: " DE-de " is an exact de-DE once blanks and
        // case are ignored, and so ranks above "de-DE-x-1".
        QTest::newRow("de-de-x after exact de-DE")
            << QList<SpeakingTtsVoice>{voice("Variant", "de-DE-x-1"), voice("Plain", " DE-de ")} << "Plain";
        QTest::newRow("de-de-x before de-AT")
            << QList<SpeakingTtsVoice>{voice("Anna", "de-AT"), voice("Variant", "de_DE_x")} << "Variant";
        QTest::newRow("no locale is never chosen")
            << QList<SpeakingTtsVoice>{voice("German", std::nullopt), voice("Sam", "en-US")} << "";
        // Beginning with "de" is not enough to be German.
        QTest::newRow("deutsch is no German locale") << QList<SpeakingTtsVoice>{voice("X", "deutsch")} << "";
        QTest::newRow("none") << QList<SpeakingTtsVoice>{} << "";
    }
    void voicePriority()
    {
        QFETCH(QList<SpeakingTtsVoice>, voices);
        QFETCH(QString, chosen);
        const auto picked = pickPreferredGermanVoice(voices);
        // With no voice picked a null QString is compared, which QString treats as equal to the ""
        // in the rows.
        QCOMPARE(picked ? picked->value(QStringLiteral("name")) : QString(), chosen);
    }

    void labelsAndLanguageLists()
    {
        // Both parts are trimmed before joining. A blank part is dropped with its brackets, and
        // with neither part left the label is "?".
        QCOMPARE(formatVoiceLabel(voice(" Anna ", " de-DE ")), QStringLiteral("Anna (de-DE)"));
        QCOMPARE(formatVoiceLabel(voice("Anna", "")), QStringLiteral("Anna"));
        QCOMPARE(formatVoiceLabel(voice(" ", "de-AT")), QStringLiteral("de-AT"));
        QCOMPARE(formatVoiceLabel(SpeakingTtsVoice()), QStringLiteral("?"));
        QVERIFY(languageListSupportsGerman({"en-US", " de_DE "}));
        QVERIFY(languageListSupportsGerman({"de-CH"}));
        // For the language list a region is required, so a bare "de" does not count, and "deu"
        // does not either.
        QVERIFY(!languageListSupportsGerman({"de", "deu", "en-GB"}));
    }

    void answers_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("language");
        QTest::addColumn<bool>("voice");
        QTest::newRow("none") << QVariant() << true << true;
        QTest::newRow("true") << QVariant(true) << true << true;
        QTest::newRow("false") << QVariant(false) << false << false;
        QTest::newRow("1") << QVariant(1) << true << true;
        QTest::newRow("0") << QVariant(0) << false << false;
        // Among numbers only 1 means yes; 2 is refused just as 0 is.
        QTest::newRow("2") << QVariant(2) << false << false;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true << true;
        QTest::newRow("SUCCESS") << QVariant(QStringLiteral("SUCCESS")) << true << true;
        // The one row where the two judgements differ: the text "0" refuses a language but not a
        // voice, although the number 0 refuses both.
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false << true;
        // An answer of an unexpected kind counts as accepted, whatever it contains.
        QTest::newRow("a map") << QVariant(QVariantMap{{"ok", false}}) << true << true;
    }
    void answers()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, language);
        QFETCH(bool, voice);
        QCOMPARE(SpeakingTtsService::languageAccepted(answer), language);
        QCOMPARE(SpeakingTtsService::voiceAccepted(answer), voice);
    }

    void configuresTheGermanVoiceOnce()
    {
        // An entry that is no map and a voice with a null locale stand among the others; both must
        // be passed over without an error, and the name "German+Adam" must reach the engine whole.
        m_tts->setVoices(QVariantList{engineVoice("English", "en-US"), QStringLiteral("not a map"),
            engineVoice("German+Adam", "de-DE"), engineVoice("German", QVariant())});
        SpeakingTtsService service;
        test::awaitTask(service.initialize());
        QCOMPARE(m_tts->calls(), (QStringList{"languages", "setLanguage de-DE", "voices", "setVoice German+Adam"}));
        QVERIFY(service.isInitialized());
        QVERIFY(m_tts->hasHandlers());
        SpeakingTtsVoiceDiagnostics expected;
        expected.voiceOk = true;
        expected.name = QStringLiteral("German+Adam");
        expected.locale = QStringLiteral("de-DE");
        QCOMPARE(service.voiceDiagnostics(), std::optional(expected));

        // With the log emptied, the single "speak" below proves that neither the second
        // initialize() nor speak() configures again, and that two sentences go out as one call.
        m_tts->clearCalls();
        test::awaitTask(service.initialize());
        test::awaitTask(service.speak(QStringLiteral("Guten Tag. Wie geht es Ihnen?")));
        QCOMPARE(m_tts->calls(), QStringList{"speak Guten Tag. Wie geht es Ihnen?"});
    }

    void refusedVoiceIsDiagnosed()
    {
        m_tts->setVoices(QVariantList{engineVoice("German", "de-DE")});
        m_tts->setVoiceAnswer(0);
        m_tts->setLanguageAnswer(false); // judged for the console only
        SpeakingTtsService service;
        // The refused voice is still named in the diagnosis, and the returned diagnosis is the
        // same one the service keeps.
        const SpeakingTtsVoiceDiagnostics diagnostics = test::awaitTask(service.configureGermanVoice());
        QVERIFY(!diagnostics.voiceOk);
        QCOMPARE(diagnostics.name, std::optional(QStringLiteral("German")));
        QCOMPARE(service.voiceDiagnostics(), std::optional(diagnostics));
    }

    // No German voice: the language is still set and the service still speaks.
    void withoutAGermanVoice_data()
    {
        QTest::addColumn<QVariant>("voices");
        QTest::newRow("English only") << QVariant(QVariantList{engineVoice("Sam", "en-US")});
        QTest::newRow("no list") << QVariant(QStringLiteral("voices"));
    }
    void withoutAGermanVoice()
    {
        QFETCH(QVariant, voices);
        m_tts->setVoices(voices);
        m_tts->setLanguages(QStringLiteral("not a list"));
        SpeakingTtsService service;
        // No initialize() before this: speak() configures the service itself on first use.
        test::awaitTask(service.speak(QStringLiteral("Hallo")));
        // A languages answer that is no list does not stop the configuration, and without a German
        // voice there is no "setVoice" call.
        QCOMPARE(m_tts->calls(), (QStringList{"languages", "setLanguage de-DE", "voices", "speak Hallo"}));
        // The diagnosis is present but holds its defaults, which tells a finished search without a
        // match from a configuration that never ran.
        QCOMPARE(service.voiceDiagnostics(), std::optional(SpeakingTtsVoiceDiagnostics()));
    }

    void blankTextDoesNothing()
    {
        SpeakingTtsService service;
        // The blank check comes before the configuration, so not even "languages" is asked and the
        // service stays uninitialised.
        test::awaitTask(service.speak(QStringLiteral("  \n ")));
        QVERIFY(m_tts->calls().isEmpty());
        QVERIFY(!service.isInitialized());
    }

    void failedConfigurationIsTriedAgain()
    {
        m_tts->setVoices(QVariantList{engineVoice("German", "de-DE")});
        // Only the next "voices" call fails, after the language has already been set, so the
        // configuration breaks off halfway.
        m_tts->failNext(QStringLiteral("voices"));
        SpeakingTtsService service;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)test::awaitTask(service.speak(QStringLiteral("Hallo"))));
        QVERIFY(!service.isInitialized());
        m_tts->clearCalls();
        test::awaitTask(service.speak(QStringLiteral("Hallo")));
        // The second attempt starts over from "languages" instead of going on where the first one
        // broke off, and then speaks.
        QCOMPARE(m_tts->calls(),
            (QStringList{"languages", "setLanguage de-DE", "voices", "setVoice German", "speak Hallo"}));
        test::awaitTask(service.stop());
        QCOMPARE(m_tts->calls().last(), QStringLiteral("stop"));
    }
};

QTEST_GUILESS_MAIN(TestSpeakingTts)
#include "tst_speaking_tts.moc"
