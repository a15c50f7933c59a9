#pragma once

#include "core/utils/clock.h"
#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"
#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"
#include "features/speaking_peer/presentation/speaking_peer_host_waiting_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vesk {

class ProviderContainer;
class SpeakingPeerSessionWatch;
class SpeakingPeerSocketClient;

// The controller of the host's waiting room: it resumes the hosted room or creates one, joins
// its socket as host, notices the guest (the room's event or a status poll), offers the AI
// examiner after a while, watches the expiry and reacts to the room's end. It lives as long as its
// page: going away stops its timers and its room watch but keeps the room for a later resume.
class SpeakingPeerHostWaitingNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::SpeakingPeerHostWaitingState state READ state NOTIFY stateChanged)
    // The open display-name dialog, or null.
    Q_PROPERTY(vesk::SpeakingPeerDisplayNameRequest *displayNameRequest READ displayNameRequest NOTIFY
            displayNameRequestChanged)

public:
    static constexpr std::chrono::milliseconds guestPollInterval{2000};
    static constexpr std::chrono::milliseconds expiryTickInterval{30000};
    static constexpr std::chrono::milliseconds sivraPromptDelay{45000};

    explicit SpeakingPeerHostWaitingNotifier(QObject *parent = nullptr);
    ~SpeakingPeerHostWaitingNotifier() override;

    // Tests: another container, clock or timers, before the start.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setClock(const Clock *clock) { m_clock = clock; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }
    // The page's reactions (notices, navigation); the notifier's own tests turn them off.
    void setPageReactionsEnabled(bool enabled) { m_pageReactions = enabled; }

    [[nodiscard]] const SpeakingPeerHostWaitingState &state() const { return m_state; }

    [[nodiscard]] SpeakingPeerDisplayNameRequest *displayNameRequest() const { return m_request; }

    // The page's first step: a display name (asked for when there is none), then the room;
    // without a name the page closes (closeRequested).
    Q_INVOKABLE void open(const QString &fallbackLabel);
    [[nodiscard]] QCoro::Task<void> openRoom(QString fallbackLabel);
    Q_INVOKABLE static bool copyToClipboard(const QString &text);
    [[nodiscard]] QCoro::Task<void> resumeOrCreateSession(QString fallbackLabel);
    [[nodiscard]] QCoro::Task<void> leaveWaitingSession();
    Q_INVOKABLE void start(const QString &fallbackLabel);
    Q_INVOKABLE void notifyInviteLinkCopied();
    Q_INVOKABLE void clearNavigationIntent();
    Q_INVOKABLE void clearTransientMessages();
    Q_INVOKABLE void dismissSivraPrompt();
    // Leaves the room, then asks the page to close (leaveFinished).
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void stateChanged();
    // The page opens the examiner offer (once per room).
    void sivraPromptRequested();
    void leaveFinished();
    void closeRequested();
    void displayNameRequestChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] const Clock &clock() const { return m_clock ? *m_clock : systemClock(); }
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    void setState(SpeakingPeerHostWaitingState next);
    template <typename F> void update(F &&change)
    {
        SpeakingPeerHostWaitingState next = m_state;
        change(next);
        setState(std::move(next));
    }
    void applyPageReactions(const SpeakingPeerHostWaitingState &previous, const SpeakingPeerHostWaitingState &next);

    QCoro::Task<void> applyHostSession(QString fallbackLabel, std::optional<QDateTime> expiresAt, QString code,
        QString roomId, bool guestAlreadyJoined);
    QCoro::Task<bool> connectAndJoinAsHost(QString fallbackLabel, QString roomId);
    QCoro::Task<QString> resolveHostDisplayName(QString fallbackLabel);
    void attachSocket(const QString &roomId);
    void detachSocket();
    void onSocketEvent(const SpeakingPeerSocketEvent &event);
    void markGuestJoined(std::optional<QString> participantId = {}, std::optional<QString> displayName = {});
    void startGuestPolling(const QString &roomId);
    void stopGuestPolling();
    QCoro::Task<void> pollGuestPresence(QString roomId);
    QCoro::Task<void> reconnectHostSocket(QString fallbackLabel);
    QCoro::Task<void> releaseHostSessionResources(QString roomId);
    QCoro::Task<void> endRoom(QString messageKey);
    void scheduleSivraPrompt();
    void cancelSivraPrompt();
    void scheduleExpiryWatch(const QDateTime &expiresAt);
    void expiryTick(const QDateTime &expiresAt);

    QCoro::Task<std::optional<QString>> askDisplayName(bool forLobby, std::optional<QString> initialName);

    ProviderContainer *m_container = nullptr;
    QPointer<SpeakingPeerDisplayNameRequest> m_request;
    const Clock *m_clock = nullptr;
    TimerSource *m_timers = nullptr;
    bool m_pageReactions = true;

    SpeakingPeerHostWaitingState m_state;
    std::shared_ptr<SpeakingPeerSocketClient> m_socketClient;
    std::unique_ptr<SpeakingPeerSessionWatch> m_roomEventSubscription;
    std::optional<QString> m_watchedSessionId;
    std::optional<QString> m_fallbackLabel;
    TimerHandle m_guestPollTimer;
    TimerHandle m_expiryTimer;
    TimerHandle m_sivraPromptTimer;
    // A status request still open: the next tick skips rather than piling requests up.
    bool m_pollInFlight = false;
    bool m_ended = false;
    bool m_alreadyInRoomRejoined = false;
};

} // namespace vesk
