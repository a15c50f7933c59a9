/*
 * Brings the microphone, the audio output, a server session and the live connection together in
 * that order, and collects the spoken turns into a thread. The accumulator holds the turns, while
 * publish copies them into the list that listeners read. setState is the one place where the live
 * and microphone flags change, so stateChanged follows real changes only.
 */
#include "features/speaking/services/speaking_sivra_live_controller.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

SpeakingSivraLiveController::SpeakingSivraLiveController(std::shared_ptr<SpeakingSivraMicGate> micGate,
    std::shared_ptr<SpeakingSivraAudioContextGate> audioGate, std::shared_ptr<SpeakingSivraLiveConnector> connector,
    std::shared_ptr<SpeakingLiveSessionService> sessions, QObject *parent)
    : QObject(parent)
    , m_micGate(std::move(micGate))
    , m_audioGate(std::move(audioGate))
    , m_connector(std::move(connector))
    , m_sessions(std::move(sessions))
{
}

QCoro::Task<SpeakingLiveSession> SpeakingSivraLiveController::start(
    std::optional<int> teilNumber, std::optional<QString> topicId)
{
    co_await stop();
    m_thread.clear();
    publish();
    // Both gates come before the session request, so a refusal here leaves no session open on the
    // server.
    co_await m_micGate->ensureMic();
    co_await m_audioGate->prepareAudioOutput();
    SpeakingLiveSession session = co_await m_sessions->start(teilNumber, std::move(topicId));
    // The platform hands each turn of both speakers here, on the UI thread.
    QPointer<SpeakingSivraLiveController> self(this);
    // Named first: g++ 12 destroys a temporary made inside co_await twice.
    SpeakingSivraLiveConnector::TurnHandler onTurn = [self](bool fromExaminer, const QString &text) {
        if (!self)
            return;
        self->m_thread.append(fromExaminer, text);
        self->publish();
    };
    co_await m_connector->connect(session, std::move(onTurn));
    // Set only after connect has returned, so a failure in any earlier step leaves the controller
    // idle.
    setState(true, true);
    co_return session;
}

QCoro::Task<void> SpeakingSivraLiveController::stop()
{
    if (m_isLive) {
        // Goes idle before the await, so a second stop meanwhile does not disconnect again. The
        // microphone flag returns to its default, on.
        setState(false, true);
        try {
            co_await m_connector->disconnect();
        } catch (const std::exception &error) {
            qDebug().noquote() << "Speaking: disconnecting the live audio failed:" << error.what();
        }
    }
    // Outside the live check, because a connect that failed leaves a session held although
    // m_isLive is false.
    co_await m_sessions->endActive();
}

QCoro::Task<void> SpeakingSivraLiveController::setMicEnabled(bool enabled)
{
    if (!m_isLive || enabled == m_micEnabled)
        co_return;
    // Shown before the platform answers. Muting turns true into false at once, and a failure below
    // turns it back to true.
    setState(m_isLive, enabled);
    std::exception_ptr failure;
    try {
        co_await m_connector->setMicMuted(!enabled);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        setState(m_isLive, !enabled);
        std::rethrow_exception(failure);
    }
}

void SpeakingSivraLiveController::dispose()
{
    m_disposed = true;
}

void SpeakingSivraLiveController::publish()
{
    // After dispose the accumulator can still grow, but the published list stays as it was.
    if (m_disposed)
        return;
    m_threadMessages = m_thread.messages();
    Q_EMIT threadMessagesChanged();
}

void SpeakingSivraLiveController::setState(bool live, bool micEnabled)
{
    if (live == m_isLive && micEnabled == m_micEnabled)
        return;
    m_isLive = live;
    m_micEnabled = micEnabled;
    Q_EMIT stateChanged();
}

} // namespace vesk
