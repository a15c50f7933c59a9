/*
 * Keeps a German recogniser listening from one utterance to the next. The microphone flag holds
 * the owner's wish, while listening and starting follow the engine; setFlags is the one place that
 * writes them. Continuous listening starts in ensureListening, called by setMicEnabled and by the
 * restart timer, which a final result or an ending status sets. Engine errors are only counted,
 * and the status after them decides between a restart and switching off. The service may be
 * destroyed during a co_await, so a coroutine that needs its members afterwards checks a QPointer
 * first.
 */
#include "features/speaking/services/speaking_stt_service.h"

#include "core/utils/run_detached.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/services/speaking_speech_locale_utils.h"
#include "features/speaking/services/speaking_text_pipeline_log.h"

#include <QPointer>

namespace vesk {

namespace {

// QT_TRID_NOOP marks the ids for translation tools and leaves the strings unchanged; the service
// passes on the key, not a translated text.
const char *const startFailedKey = QT_TRID_NOOP("speakingSttStartFailed");
const char *const stoppedAfterErrorsKey = QT_TRID_NOOP("speakingSttStoppedAfterErrors");

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

SpeakingSttService::SpeakingSttService(QObject *parent)
    : SpeakingSttService(systemTimers(), parent)
{
}

SpeakingSttService::SpeakingSttService(TimerSource &timers, QObject *parent)
    : SpeakingSttService(std::make_unique<NativeSpeakingSttPlatform>(timers), timers, parent)
{
}

// Owns the platform but keeps only a reference to `timers`, which must outlive the service.
SpeakingSttService::SpeakingSttService(
    std::unique_ptr<SpeakingSttPlatform> platform, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_platform(std::move(platform))
    , m_timers(timers)
{
}

SpeakingSttService::~SpeakingSttService() = default;

QCoro::Task<bool> SpeakingSttService::initialize()
{
    QPointer<SpeakingSttService> self(this);
    // Named first: g++ 12 destroys a temporary argument of an awaited call twice.
    SpeakingSttPlatform::StatusCallback onStatus = [self](const QString &status) {
        if (self)
            self->onEngineStatus(status);
    };
    SpeakingSttPlatform::ErrorCallback onError = [self](const QString &message, bool permanent) {
        if (self)
            self->onEngineError(message, permanent);
    };
    const bool ok = co_await m_platform->initialize(std::move(onStatus), std::move(onError));
    if (!self)
        co_return ok;
    qCDebug(speakingSpeechLog).noquote() << QStringLiteral("service.initialize → ok=%1").arg(ok ? "true" : "false");
    if (!ok)
        co_return false;
    const SpeakingSttLocaleDiagnostics diagnostics = co_await diagnoseGermanLocale();
    if (!self)
        co_return ok;
    // A list of "en_US", "de-AT" gives "de-AT" in the engine's spelling; a list without German
    // gives "de_DE", although it is not listed. If listing the locales fails, the exception passes
    // through to the caller and the locale stays as it was.
    m_listeningLocale
        = SpeakingSpeechLocaleUtils::pickPreferredGermanSttLocale(diagnostics.localeIds).value_or(defaultLocale);
    qCDebug(speakingSpeechLog).noquote() << "STT listeningLocale=" + m_listeningLocale;
    co_return true;
}

QCoro::Task<SpeakingSttLocaleDiagnostics> SpeakingSttService::diagnoseGermanLocale()
{
    QPointer<SpeakingSttService> self(this);
    SpeakingSttLocaleDiagnostics diagnostics;
    diagnostics.localeIds = co_await m_platform->listLocaleIds();
    diagnostics.installed = SpeakingSpeechLocaleUtils::isSttLocaleInstalled(diagnostics.localeIds);
    qCDebug(speakingSpeechLog).noquote()
        << QStringLiteral("STT requested=%1 installed=%2 anyGerman=%3 count=%4")
               .arg(diagnostics.requestedLocale, diagnostics.installed ? "true" : "false",
                   SpeakingSpeechLocaleUtils::hasAnyGermanSttLocale(diagnostics.localeIds) ? "true" : "false")
               .arg(diagnostics.localeIds.size());
    qCDebug(speakingSpeechLog).noquote() << QStringLiteral("STT locales (%1): %2")
                                                .arg(diagnostics.localeIds.size())
                                                .arg(diagnostics.localeIds.join(QStringLiteral(", ")));
    if (self)
        m_localeDiagnostics = diagnostics;
    co_return diagnostics;
}

bool SpeakingSttService::isAvailable() const
{
    return m_platform->isAvailable();
}

QCoro::Task<QString> SpeakingSttService::setMicEnabled(bool enabled)
{
    QPointer<SpeakingSttService> self(this);
    if (enabled) {
        if (m_micEnabled)
            co_return QString();
        // Errors from an earlier session must not count against this one.
        m_consecutiveErrors = 0;
        // The flag has to be on before the call, since ensureListening returns at once while it is
        // off.
        setFlags(true, m_listening, m_starting);
        co_await ensureListening(true);
        co_return QString();
    }
    if (!m_micEnabled && !m_listening && !m_starting)
        co_return QString();
    // The restart is cancelled and the flag cleared before the stop, because the stop itself makes
    // the engine report an ending, which would schedule a new start while the flag is on.
    cancelQueuedRestart();
    setFlags(false, m_listening, m_starting);
    const QString text = co_await m_platform->stopListening();
    if (!self)
        co_return text;
    // Reads the microphone flag again, as the owner may have switched it on during the wait.
    setFlags(m_micEnabled, false, false);
    qCDebug(speakingSpeechLog).noquote() << "service.stopListening → "
            + (text.isEmpty() ? QStringLiteral("vide") : QString::number(text.size()) + " chars");
    // The last utterance was delivered already when it came as a final result.
    if (!text.isEmpty() && text != m_lastFinalText && onFinalTranscript)
        onFinalTranscript(text);
    // Forgotten so that the same words in a later session count as new: "ja" today does not
    // suppress "ja" next time.
    m_lastFinalText.reset();
    co_return text;
}

QCoro::Task<void> SpeakingSttService::startListening()
{
    // While the microphone flag is off, handleResult and onEngineStatus schedule no restart, so
    // one call hears one utterance.
    co_await listenOnce();
}

QCoro::Task<void> SpeakingSttService::listenOnce()
{
    QString locale = m_listeningLocale;
    SpeakingSttPlatform::ResultCallback onResult = resultCallback();
    co_await m_platform->startListening(std::move(locale), std::move(onResult));
}

QCoro::Task<QString> SpeakingSttService::stopListening()
{
    co_return co_await m_platform->stopListening();
}

SpeakingSttPlatform::ResultCallback SpeakingSttService::resultCallback()
{
    QPointer<SpeakingSttService> self(this);
    return [self](const QString &words, bool isFinal) {
        if (self)
            self->handleResult(words, isFinal);
    };
}

QCoro::Task<void> SpeakingSttService::stopQuietly()
{
    try {
        (void)co_await m_platform->stopListening();
    } catch (const std::exception &error) {
        qCDebug(speakingSpeechLog).noquote() << "service stop before start failed: " + describe(error);
    }
}

QCoro::Task<void> SpeakingSttService::ensureListening(bool reportToCaller)
{
    QPointer<SpeakingSttService> self(this);
    // The flags act as a lock: when a restart and a direct call overlap, the later one leaves
    // here.
    if (!m_micEnabled || m_listening || m_starting)
        co_return;
    // Starting is raised before the stop so that onEngineStatus ignores the endings the stop
    // produces.
    setFlags(true, false, true);

    // A listening left over from before must not block the start.
    co_await stopQuietly();
    if (!self)
        co_return;
    // Switched off during the stop: going on would open the microphone against the owner's wish.
    if (!m_micEnabled) {
        setFlags(false, m_listening, false);
        co_return;
    }

    std::optional<QString> failure;
    try {
        // A "listening" status during the stop may have cleared the starting flag, so it is raised
        // again.
        setFlags(true, false, true);
        co_await listenOnce();
    } catch (const std::exception &error) {
        // Only noted here, because co_await is not allowed inside a catch handler; the retry
        // follows below.
        failure = describe(error);
    }
    if (!self)
        co_return;
    if (failure) {
        qCDebug(speakingSpeechLog).noquote() << "service._ensureListening failed: " + *failure;
        setFlags(m_micEnabled, false, m_starting);
        const QString lower = failure->toLower();
        // Only an engine that claims to be running already gets a second chance: stop, pause 150
        // ms, start once more. "Already started" matches in any case, while a text such as "no
        // permission" goes straight to the failure path.
        if (m_micEnabled
            && (lower.contains(QLatin1String("already started"))
                || lower.contains(QLatin1String("invalidstateerror")))) {
            co_await stopQuietly();
            if (!self)
                co_return;
            co_await m_timers.sleep(kRetryPause);
            if (!self)
                co_return;
            // Switched off during the pause, the old failure stays set and the path below ends
            // without reporting it.
            if (m_micEnabled) {
                failure.reset();
                try {
                    co_await listenOnce();
                } catch (const std::exception &error) {
                    failure = describe(error);
                    qCDebug(speakingSpeechLog).noquote() << "service._ensureListening retry failed: " + *failure;
                }
                if (!self)
                    co_return;
            }
        }
    }
    if (!failure) {
        // Listening takes the value of the microphone flag, so a microphone switched off during
        // the start does not end up shown as listening.
        setFlags(m_micEnabled, m_micEnabled, false);
        co_return;
    }
    setFlags(m_micEnabled, false, false);
    if (!m_micEnabled)
        co_return; // switched off meanwhile: nothing to report
    // Nothing listens: the microphone must not stay shown as on.
    cancelQueuedRestart();
    setFlags(false, false, false);
    // setMicEnabled has a caller waiting for the exception; a timed restart has none, so the
    // signal carries the failure.
    if (reportToCaller)
        throw SpeakingException(QString::fromLatin1(startFailedKey), *failure);
    Q_EMIT listeningFailed(QString::fromLatin1(startFailedKey));
}

void SpeakingSttService::onEngineStatus(const QString &status)
{
    const QString lower = status.toLower();
    if (lower == u"listening") {
        setFlags(m_micEnabled, true, false);
        return;
    }
    if (lower != u"done" && lower != u"notlistening")
        return;
    if (m_starting) {
        // The stop that precedes every start produces these.
        qCDebug(speakingSpeechLog).noquote() << "ignore status=" + status + " while start in progress";
        return;
    }
    setFlags(m_micEnabled, false, m_starting);
    if (!m_micEnabled)
        return;
    // Two errors in a row still lead to a restart at the next ending; with the third, the ending
    // switches the microphone off.
    if (m_consecutiveErrors >= kMaxConsecutiveErrors) {
        switchOffAfterFailure(QString::fromLatin1(stoppedAfterErrorsKey));
        return;
    }
    scheduleRestart(QStringLiteral("status=") + status);
}

void SpeakingSttService::onEngineError(const QString &message, bool permanent)
{
    Q_UNUSED(message)
    Q_UNUSED(permanent)
    // The status that follows ends the utterance; counted here so that a recogniser failing
    // again and again is not restarted for ever.
    ++m_consecutiveErrors;
}

void SpeakingSttService::handleResult(const QString &words, bool isFinal)
{
    // Partial results count too: after two errors, a partial "gu" brings the count to 0 and the
    // next error makes it 1.
    if (!words.trimmed().isEmpty())
        m_consecutiveErrors = 0; // the recogniser hears again
    if (!isFinal)
        return; // the buffer keeps partial results
    const QString text = words.trimmed();
    if (text.isEmpty())
        return;
    // Noted before the callback runs, so that if the callback switches the microphone off,
    // setMicEnabled can recognise this text as delivered.
    m_lastFinalText = text;
    if (onFinalTranscript)
        onFinalTranscript(text);
    // Checked after the callback, which may have switched the microphone off.
    if (m_micEnabled) {
        // Listening must be false by the time the timer fires, or ensureListening would return
        // without starting.
        setFlags(m_micEnabled, false, m_starting);
        scheduleRestart(QStringLiteral("finalResult"));
    }
}

void SpeakingSttService::scheduleRestart(const QString &reason)
{
    if (!m_micEnabled)
        return;
    qCDebug(speakingSpeechLog).noquote() << "service schedule restart (" + reason + ")";
    QPointer<SpeakingSttService> self(this);
    // A final result and the "done" that follows can both ask for a restart; should both timers
    // fire, the guard in ensureListening lets one start through.
    m_restartTimer = m_timers.singleShot(kRestartDelay, [self] {
        if (!self)
            return;
        self->m_restartTimer = TimerHandle();
        if (self->m_micEnabled)
            runDetached(self->ensureListening(false), QStringLiteral("speech-to-text restart"));
    });
}

void SpeakingSttService::cancelQueuedRestart()
{
    m_restartTimer.cancel();
}

void SpeakingSttService::switchOffAfterFailure(const QString &messageKey)
{
    cancelQueuedRestart();
    // The flags are cleared before the signal, so a receiver already sees the microphone off and
    // may switch it on again.
    setFlags(false, false, false);
    Q_EMIT listeningFailed(messageKey);
}

void SpeakingSttService::setFlags(bool micEnabled, bool listening, bool starting)
{
    // Callers pass the current value for flags they leave alone. An unchanged set emits nothing,
    // and the signal follows once all three are stored, so receivers see a consistent state.
    if (micEnabled == m_micEnabled && listening == m_listening && starting == m_starting)
        return;
    m_micEnabled = micEnabled;
    m_listening = listening;
    m_starting = starting;
    Q_EMIT stateChanged();
}

} // namespace vesk
