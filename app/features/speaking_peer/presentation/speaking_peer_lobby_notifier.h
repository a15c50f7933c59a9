#pragma once

#include "core/utils/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class ProviderContainer;
class SpeakingPeerSessionWatch;
class SpeakingPeerSocketClient;

// One random-partner search as the pages see it.
struct SpeakingPeerLobbyState {
    bool isSearching = true;
    std::optional<QString> errorMessageKey;
    bool shouldNavigateToCall = false;
    std::optional<QString> matchedRoomId;
    std::optional<QString> partnerDisplayName;
    bool matchedIsHost = false;

    bool operator==(const SpeakingPeerLobbyState &) const = default;
};

// Stand-in for the random-partner lobby's controller, which is built on its own: it starts a
// search (connect, the lobby watch, "find-partner") and cancels it ("cancel-search"); matching,
// the time-out and the joins by code come with the real one, under the same names.
class SpeakingPeerLobbyNotifier : public QObject {
    Q_OBJECT

public:
    explicit SpeakingPeerLobbyNotifier(QObject *parent = nullptr);
    ~SpeakingPeerLobbyNotifier() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void setTimerSource(TimerSource *timers) { m_timers = timers; }

    [[nodiscard]] const SpeakingPeerLobbyState &state() const { return m_state; }

    [[nodiscard]] QCoro::Task<void> startSearch(QString fallbackName);
    [[nodiscard]] QCoro::Task<void> cancelSearch();
    void clearNavigationIntent();

Q_SIGNALS:
    void stateChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    void setState(SpeakingPeerLobbyState next);

    ProviderContainer *m_container = nullptr;
    TimerSource *m_timers = nullptr;
    SpeakingPeerLobbyState m_state;
    std::shared_ptr<SpeakingPeerSocketClient> m_socket;
    std::unique_ptr<SpeakingPeerSessionWatch> m_lobbyWatch;
    bool m_inQueue = false;
};

} // namespace vesk
