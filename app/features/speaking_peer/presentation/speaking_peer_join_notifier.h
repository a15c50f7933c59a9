#pragma once

#include "core/utils/clock.h"
#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"
#include "features/speaking_peer/presentation/speaking_peer_join_state.h"
#include "features/speaking_peer/presentation/speaking_peer_lobby_notifier.h"
#include "features/speaking_peer/presentation/speaking_peer_page_leave_watch.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace vesk {

class ProviderContainer;

// The controller of the join page: a stored visited room goes straight back into the call; else a
// signed-in learner with a display name joins the room the page was given (a link, or the way back
// from signing in), or, given none, searches a random partner and is offered the AI examiner after
// a while; a room id typed in the field is joined on the button. A link that would leave a room the
// learner hosts asks first, and a room that refuses such a learner sends them back to the room they
// host. A later link to the page (the router keeps the page and hands it the new room id) is
// followed as the first one was. It lives as long as its page; a page the learner leaves through
// the shell (its branch hidden) is left as by its back arrow.
class SpeakingPeerJoinNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::SpeakingPeerJoinState state READ state NOTIFY stateChanged)
    // A join from the button or the notifier is on its way: the field and the button wait.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    // The text id of the field's error (the join's, else the partner search's); empty without one.
    Q_PROPERTY(QString fieldErrorTextId READ fieldErrorTextId NOTIFY stateChanged)
    // The room id the page was given (by the route), trimmed; a new one once the page has started
    // is followed as a new link.
    Q_PROPERTY(QString pageRoomId READ pageRoomId WRITE setPageRoomId NOTIFY stateChanged)
    // The page's own partner search runs, or a page without a room is on its way to it: only
    // then does the page say that it looks for a partner.
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY stateChanged)
    // The open display-name dialog, or null.
    Q_PROPERTY(vesk::SpeakingPeerDisplayNameRequest *displayNameRequest READ displayNameRequest NOTIFY
            displayNameRequestChanged)
    // The question whether to leave the hosted room for the linked one is open.
    Q_PROPERTY(bool askingToLeaveHostedRoom READ askingToLeaveHostedRoom NOTIFY askingToLeaveHostedRoomChanged)

public:
    static constexpr std::chrono::milliseconds sivraPromptDelay{45000};

    explicit SpeakingPeerJoinNotifier(QObject *parent = nullptr);
    ~SpeakingPeerJoinNotifier() override;

    // Tests: another container or timers, before the start.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }
    // The page's reactions (navigation); the notifier's own tests turn them off.
    void setPageReactionsEnabled(bool enabled) { m_pageReactions = enabled; }

    [[nodiscard]] const SpeakingPeerJoinState &state() const { return m_state; }
    [[nodiscard]] bool busy() const { return m_state.isJoining || m_submitting; }
    [[nodiscard]] QString fieldErrorTextId() const;
    [[nodiscard]] const QString &pageRoomId() const { return m_pageRoomId; }
    void setPageRoomId(const QString &roomId);
    [[nodiscard]] bool searchShown() const;
    [[nodiscard]] SpeakingPeerDisplayNameRequest *displayNameRequest() const { return m_names.current(); }
    [[nodiscard]] bool askingToLeaveHostedRoom() const { return m_askingToLeaveHostedRoom; }
    [[nodiscard]] SpeakingPeerLobbyNotifier &lobby();
    [[nodiscard]] bool bootstrapped() const { return m_bootstrapped; }

    // The join itself.
    Q_INVOKABLE void updateRoomId(const QString &roomId);
    [[nodiscard]] QCoro::Task<void> join(std::optional<QString> roomId);
    [[nodiscard]] QCoro::Task<void> maybeAutoJoin(QString raw);
    [[nodiscard]] QCoro::Task<bool> tryResumeToCall(std::optional<QString> preferredRoomId);
    Q_INVOKABLE void clearNavigationIntent();
    // Trimmed; a room id (also out of an invitation link) lower-cased, anything else upper-cased.
    [[nodiscard]] static QString normalizeJoinInput(const std::optional<QString> &input);

    // The page's flow: the start (once, after the first frame), the join button, leaving, and the
    // answers to the page's questions.
    Q_INVOKABLE void open(const QString &pageRoomId, const QString &fallbackLabel);
    [[nodiscard]] QCoro::Task<void> bootstrap(QString pageRoomId, QString fallbackLabel);
    Q_INVOKABLE void joinWithCode(const QString &text);
    [[nodiscard]] QCoro::Task<void> submitCode(QString text);
    Q_INVOKABLE void leave();
    [[nodiscard]] QCoro::Task<void> leavePage();
    // "trySivra" cancels the search and opens the examiner; anything else changes nothing.
    Q_INVOKABLE void answerSivraPrompt(const QString &choice);
    Q_INVOKABLE void answerLeaveHostedRoom(bool leave);

Q_SIGNALS:
    void stateChanged();
    void displayNameRequestChanged();
    void askingToLeaveHostedRoomChanged();
    void hostedRoomQuestionAnswered(bool leave);
    // The page offers the AI examiner (once).
    void sivraPromptRequested();
    // The page closes (pops).
    void closeRequested();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }
    void setState(SpeakingPeerJoinState next);
    void onLobbyStateChanged();
    [[nodiscard]] QCoro::Task<bool> ensureAccess(QString pageRoomId);
    // A name the room rule takes, asked for when the learner has none.
    [[nodiscard]] QCoro::Task<bool> ensureName();
    [[nodiscard]] QCoro::Task<bool> mayLeaveHostedRoomFor(QString roomId);
    // A room the learner hosts, other than this one, is left on the server and forgotten.
    [[nodiscard]] QCoro::Task<void> giveUpHostedRoomFor(QString roomId);
    // After a refused join: a learner who still hosts a room goes back to its waiting page.
    void backToTheHostedRoom(const QString &refusal);
    [[nodiscard]] QCoro::Task<void> startLobbySearch(QString fallbackLabel);
    [[nodiscard]] QCoro::Task<void> joinFromField(bool searchAgain);
    [[nodiscard]] QCoro::Task<void> followLink(QString roomId);
    void setSearchPlanned(bool planned);
    void onPageLeft();
    [[nodiscard]] QCoro::Task<void> practiceWithSivra();
    void offerSivraIfStillSearching();

    ProviderContainer *m_container = nullptr;
    TimerSource *m_timers = nullptr;
    bool m_pageReactions = true;
    SpeakingPeerJoinState m_state;
    QString m_pageRoomId;
    QString m_fallbackLabel;
    // Counts the links the page followed: the steps of an earlier one stop where they are.
    quint64 m_links = 0;
    bool m_opened = false;
    // A page without a room whose search has not started yet (nor been given up).
    bool m_searchPlanned = true;
    SpeakingPeerDisplayNameRequestSlot m_names;
    std::unique_ptr<SpeakingPeerLobbyNotifier> m_lobby;
    SpeakingPeerLobbyState m_lobbyState;
    TimerHandle m_sivraPromptTimer;
    bool m_autoJoinTried = false;
    bool m_bootstrapped = false;
    bool m_promptShown = false;
    bool m_submitting = false;
    bool m_lobbyStarted = false;
    SpeakingPeerPageLeaveWatch m_pageLeave;
    bool m_askingToLeaveHostedRoom = false;
    // A refusal took the learner back to the room they host: this page is on its way out.
    bool m_backToHostedRoom = false;
    bool m_disposing = false;
};

} // namespace vesk
