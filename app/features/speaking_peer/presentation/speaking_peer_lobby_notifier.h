#pragma once

#include "core/utils/clock.h"
#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"
#include "features/speaking_peer/presentation/speaking_peer_lobby_state.h"
#include "features/speaking_peer/presentation/speaking_peer_page_leave_watch.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vesk {

class ProviderContainer;
class SpeakingPeerLobbyService;
class SpeakingPeerSessionWatch;
class SpeakingPeerSocketClient;

// The random-partner search of one page: it enters the server's queue under the learner's lobby
// name, waits at most two minutes, and on a match joins the room as host (with the host token the
// match brought, which it stores) or guest, then asks for the call. A room id typed on the page
// is joined instead. It lives as long as its page; going away withdraws a request still queued.
//
// To search from a page: create one, call start(fallback label) after the first frame, and open
// the examiner offer on sivraPromptRequested; the match opens the call by itself. A page the
// learner leaves through the shell (its branch hidden) is left as by leave().
class SpeakingPeerLobbyNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::SpeakingPeerLobbyState state READ state NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds searchTimeout{120000};
    static constexpr std::chrono::milliseconds sivraPromptDelay{45000};

    explicit SpeakingPeerLobbyNotifier(QObject *parent = nullptr);
    ~SpeakingPeerLobbyNotifier() override;

    // Tests: another container or timers, before the start.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }
    // The page's reaction to a match (the call opens); the notifier's own tests turn it off.
    void setPageReactionsEnabled(bool enabled) { m_pageReactions = enabled; }

    [[nodiscard]] const SpeakingPeerLobbyState &state() const { return m_state; }

    // The page's first step: a search, and the examiner offer once after 45 s of searching.
    Q_INVOKABLE void start(const QString &fallbackLabel);
    // A search under the stored or the account's name; the fallback label is the last resort.
    [[nodiscard]] QCoro::Task<void> startSearch(QString fallbackLabel);
    Q_INVOKABLE void search(const QString &fallbackLabel);
    // Withdraws the search (the server hears "cancel-search" even when nothing is queued).
    [[nodiscard]] QCoro::Task<void> cancelSearch();
    // Joins the room of a typed room id (a UUID) instead of searching.
    [[nodiscard]] QCoro::Task<void> joinWithCode(QString text);
    // joinWithCode, then joinFinished.
    Q_INVOKABLE void joinCode(const QString &text);
    Q_INVOKABLE void clearNavigationIntent();
    // Cancels the search, lets the room socket go, then leaveFinished (the page closes).
    Q_INVOKABLE void leave();
    // Closes the room socket unless something else still needs it (a room, another watcher).
    void releaseRoomSocket();
    // Cancels the search, then sivraChosen (the page opens the examiner).
    Q_INVOKABLE void chooseSivra();

Q_SIGNALS:
    void stateChanged();
    // The page offers the AI examiner (at most once per notifier).
    void sivraPromptRequested();
    void joinFinished();
    void leaveFinished();
    void sivraChosen();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] TimerSource &timers() const;
    void setState(SpeakingPeerLobbyState next);
    // Changes the state in place, then tells of it as setState does. (A local copy changed and
    // moved in makes GCC 12 at -O2 and above report the payload of an optional the change had
    // reset as maybe uninitialised: its move reads the payload only while engaged, and every
    // member has its initialiser, so nothing is read uninitialised.)
    template <typename F> void update(F &&change)
    {
        const SpeakingPeerLobbyState previous = m_state;
        change(m_state);
        changed(previous);
    }
    // Emits the change from `previous` (nothing when equal) and runs the page's reactions.
    void changed(const SpeakingPeerLobbyState &previous);
    [[nodiscard]] std::shared_ptr<SpeakingPeerLobbyService> lobbyService();
    [[nodiscard]] std::shared_ptr<SpeakingPeerSocketClient> socketClient();

    QCoro::Task<QString> searchDisplayName(QString fallbackLabel);
    QCoro::Task<void> leaveQueue();
    QCoro::Task<void> timeOut();
    QCoro::Task<void> completeMatch(
        QString roomId, std::optional<QString> partnerName, std::optional<QString> hostToken);
    void armTimeout();
    void releaseWatch();
    void onSocketEvent(const SpeakingPeerSocketEvent &event);
    void onServerClosed();
    void offerSivraIfSearching();
    void onPageLeft();
    // What leaving the page does, by the back arrow or through the shell: the search withdrawn
    // (always, or only while one is out), the room socket let go, then `leaveFinished`.
    enum class Withdraw { always, whileSearching };
    void leavePage(Withdraw withdraw, const QString &what);

    ProviderContainer *m_container = nullptr;
    TimerSource *m_timers = nullptr;
    bool m_pageReactions = true;

    SpeakingPeerLobbyState m_state;
    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
    std::shared_ptr<SpeakingPeerLobbyService> m_lobby;
    std::unique_ptr<SpeakingPeerSessionWatch> m_lobbyWatch;
    TimerHandle m_timeout;
    TimerHandle m_sivraPromptTimer;
    // A find-partner request is out and not yet answered, cancelled or timed out.
    bool m_inQueue = false;
    // A join by room id has started; it stays set after a successful join.
    bool m_codeJoin = false;
    bool m_sivraPromptShown = false;
    std::optional<QString> m_searchDisplayName;
    // Counts cancelSearch calls: a search still starting, or a match still being joined, that
    // was withdrawn meanwhile goes no further.
    quint64 m_withdrawals = 0;
    SpeakingPeerPageLeaveWatch m_pageLeave;
};

} // namespace vesk
