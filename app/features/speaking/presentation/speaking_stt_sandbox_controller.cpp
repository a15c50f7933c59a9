/*
 * Runs the speech recogniser and the voice for a page that tests them. A tap counts only after
 * runInit has published the readiness flags, together with the diagnostics that the getters read.
 * An accepted tap runs runTap, which starts or stops a capture, flips the phase and hands the text
 * of a stop to onUtteranceComplete. These coroutines run detached and can outlive the controller,
 * so they hold the services themselves and check a QPointer before touching a member again.
 */
#include "features/speaking/presentation/speaking_stt_sandbox_controller.h"

#include "core/network/network_error_l10n.h"
#include "core/utils/run_detached.h"
#include "features/speaking/services/speaking_stt_service.h"
#include "features/speaking/services/speaking_text_pipeline_log.h"
#include "features/speaking/services/speaking_tts_service.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

namespace {

const QString sttWork = QStringLiteral("speaking test page speech");

// What a failed push-to-talk start or stop shows.
TextKey failureText(const std::exception &error)
{
    return networkErrorToL10n(error, TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingSttStartFailed"))));
}

// Ends a capture the page leaves behind; the recogniser stops at the first step.
QCoro::Task<> stopCapture(std::shared_ptr<SpeakingSttService> stt)
{
    (void)co_await stt->stopListening();
}

} // namespace

SpeakingSttSandboxController::SpeakingSttSandboxController(QObject *parent)
    : QObject(parent)
{
}

// m_busy counts too, because a start still being awaited has not set m_recording yet.
SpeakingSttSandboxController::~SpeakingSttSandboxController()
{
    // The learner left: the microphone and the voice go quiet now, not when a capture times out.
    if (m_stt && (m_recording || m_busy || m_stt->listening() || m_stt->starting()))
        runDetached(stopCapture(m_stt), sttWork, m_stt);
    if (m_tts)
        runDetached(m_tts->stop(), sttWork, m_tts);
}

void SpeakingSttSandboxController::services()
{
    // Creates only what is not there yet, so initSpeech and testVoice can come in either order and
    // share the same instances.
    if (!m_stt)
        m_stt = std::make_shared<SpeakingSttService>();
    if (!m_tts)
        m_tts = std::make_shared<SpeakingTtsService>();
}

bool SpeakingSttSandboxController::sttDiagnosed() const
{
    // Defined here because the header only forward-declares the diagnostics types. Null means that
    // no report was published, which differs from a report saying German is not installed.
    return m_sttDiagnostics != nullptr;
}

bool SpeakingSttSandboxController::germanInstalled() const
{
    return m_sttDiagnostics && m_sttDiagnostics->installed;
}

int SpeakingSttSandboxController::localeCount() const
{
    return m_sttDiagnostics ? static_cast<int>(m_sttDiagnostics->localeIds.size()) : 0;
}

bool SpeakingSttSandboxController::ttsDiagnosed() const
{
    return m_ttsDiagnostics != nullptr;
}

bool SpeakingSttSandboxController::voiceOk() const
{
    return m_ttsDiagnostics && m_ttsDiagnostics->voiceOk;
}

QString SpeakingSttSandboxController::voiceName() const
{
    // voiceOk() goes first because it also rules out null diagnostics, which the other two tests
    // dereference.
    if (!voiceOk() || !m_ttsDiagnostics->name || !m_ttsDiagnostics->locale)
        return {};
    return *m_ttsDiagnostics->name;
}

QString SpeakingSttSandboxController::voiceLocale() const
{
    // A non-empty name already proves that the diagnostics and the locale are there.
    return voiceName().isEmpty() ? QString() : *m_ttsDiagnostics->locale;
}

void SpeakingSttSandboxController::initSpeech()
{
    if (m_initStarted)
        return;
    // Set before the work starts and not cleared again, so a second call during or after the
    // initialisation does nothing.
    m_initStarted = true;
    services();
    runDetached(runInit(), sttWork);
}

QCoro::Task<> SpeakingSttSandboxController::runInit()
{
    QPointer<SpeakingSttSandboxController> self(this);
    const auto stt = m_stt;
    const auto tts = m_tts;
    const bool ready = co_await stt->initialize();
    if (!self)
        co_return;
    try {
        co_await tts->initialize();
    } catch (const std::exception &error) {
        // Without a voice the page still shows what the recogniser said.
        qWarning().noquote() << "Speaking test page: the voice could not be prepared:" << error.what();
    }
    if (!self)
        co_return;
    // Nothing is published until both services have answered, so one changed() shows a consistent
    // picture.
    m_ready = ready;
    m_available = stt->isAvailable();
    if (const auto &diagnostics = stt->localeDiagnostics())
        m_sttDiagnostics = std::make_shared<SpeakingSttLocaleDiagnostics>(*diagnostics);
    if (const auto &diagnostics = tts->voiceDiagnostics())
        m_ttsDiagnostics = std::make_shared<SpeakingTtsVoiceDiagnostics>(*diagnostics);
    Q_EMIT changed();
}

void SpeakingSttSandboxController::tapPushToTalk()
{
    // A tap while a start or stop is awaited waits for it: the phase changes when it ends.
    if (m_busy || !m_ready || !m_available)
        return;
    // Set before the coroutine runs, so a second tap is dropped instead of starting a second
    // runTap.
    m_busy = true;
    Q_EMIT changed();
    runDetached(runTap(), sttWork);
}

QCoro::Task<> SpeakingSttSandboxController::runTap()
{
    QPointer<SpeakingSttSandboxController> self(this);
    const auto stt = m_stt;
    const auto tts = m_tts;
    // Taken before the first await: it decides which call is made and, after it, which phase
    // follows.
    const bool wasRecording = m_recording;
    std::optional<TextKey> failure;
    QString text;
    try {
        if (!wasRecording) {
            // The voice stops before listening starts, so a test sentence still playing does not
            // run into the capture.
            co_await tts->stop();
            co_await stt->startListening();
        } else {
            text = co_await stt->stopListening();
        }
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        // The phase stays as it was; the learner is told why.
        Q_EMIT changed();
        VkSnackBar::showError(*failure);
        co_return;
    }
    // Flips only on success. After a failed stop it stays true, so the next tap tries to stop
    // again.
    m_recording = !wasRecording;
    Q_EMIT changed();
    if (wasRecording) {
        qCDebug(speakingSpeechLog).noquote()
            << "push-to-talk → transcript=\"" + SpeakingTextPipelineLog::preview(text) + u'"';
        onUtteranceComplete(text);
    }
}

void SpeakingSttSandboxController::onUtteranceComplete(const QString &text)
{
    // A result of only spaces counts as no speech and also clears the transcript of the previous
    // capture.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        m_lastTranscript.reset();
        Q_EMIT changed();
        VkSnackBar::showInfo(TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingSttSandboxNoSpeech"))));
        return;
    }
    m_lastTranscript = trimmed;
    Q_EMIT changed();
}

void SpeakingSttSandboxController::testVoice()
{
    services();
    runDetached(m_tts->speak(testSentence), sttWork, m_tts);
}

} // namespace vesk
