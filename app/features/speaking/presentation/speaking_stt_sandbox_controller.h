#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

class SpeakingSttService;
class SpeakingTtsService;
struct SpeakingSttLocaleDiagnostics;
struct SpeakingTtsVoiceDiagnostics;

// The microphone and voice test page's own speech services and what it shows of them: whether
// German recognition and a German voice are installed, the push-to-talk button's phase, and the
// last transcript. Leaving the page (destroying the controller) stops listening and speaking at
// once, so the microphone is released with the page.
class SpeakingSttSandboxController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    // A start or a stop of the button is being awaited.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasTranscript READ hasTranscript NOTIFY changed)
    Q_PROPERTY(QString lastTranscript READ lastTranscript NOTIFY changed)
    Q_PROPERTY(bool sttDiagnosed READ sttDiagnosed NOTIFY changed)
    Q_PROPERTY(bool germanInstalled READ germanInstalled NOTIFY changed)
    Q_PROPERTY(int localeCount READ localeCount NOTIFY changed)
    Q_PROPERTY(bool ttsDiagnosed READ ttsDiagnosed NOTIFY changed)
    Q_PROPERTY(bool voiceOk READ voiceOk NOTIFY changed)
    // Empty unless the voice was set and both its name and its locale are known.
    Q_PROPERTY(QString voiceName READ voiceName NOTIFY changed)
    Q_PROPERTY(QString voiceLocale READ voiceLocale NOTIFY changed)
public:
    static inline const QString testSentence = QStringLiteral("Guten Tag! Ich bin Sivra. Sprechen Sie bitte deutlich.");

    explicit SpeakingSttSandboxController(QObject *parent = nullptr);
    ~SpeakingSttSandboxController() override;

    // Opens the recogniser and the voice, then shows what they report. Once per page.
    Q_INVOKABLE void initSpeech();
    // The push-to-talk button's tap: start listening, or stop and show the transcript.
    Q_INVOKABLE void tapPushToTalk();
    Q_INVOKABLE void testVoice();

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool available() const { return m_available; }
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool hasTranscript() const { return m_lastTranscript.has_value(); }
    [[nodiscard]] QString lastTranscript() const { return m_lastTranscript.value_or(QString()); }
    [[nodiscard]] bool sttDiagnosed() const;
    [[nodiscard]] bool germanInstalled() const;
    [[nodiscard]] int localeCount() const;
    [[nodiscard]] bool ttsDiagnosed() const;
    [[nodiscard]] bool voiceOk() const;
    [[nodiscard]] QString voiceName() const;
    [[nodiscard]] QString voiceLocale() const;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QCoro::Task<> runInit();
    [[nodiscard]] QCoro::Task<> runTap();
    void onUtteranceComplete(const QString &text);
    void services();

    std::shared_ptr<SpeakingSttService> m_stt;
    std::shared_ptr<SpeakingTtsService> m_tts;
    bool m_initStarted = false;
    bool m_ready = false;
    bool m_available = false;
    bool m_recording = false;
    bool m_busy = false;
    std::optional<QString> m_lastTranscript;
    std::shared_ptr<SpeakingSttLocaleDiagnostics> m_sttDiagnostics;
    std::shared_ptr<SpeakingTtsVoiceDiagnostics> m_ttsDiagnostics;
};

} // namespace vesk
