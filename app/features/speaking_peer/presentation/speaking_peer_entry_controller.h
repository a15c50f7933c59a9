#pragma once

#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

class ProviderContainer;
class Router;
struct SpeakingPeerActiveHostSessionResume;

// The peer hub: its four choices, the way back into a room the learner still holds (the call when
// the room has both people, else the host's waiting room), and the checks before a partner
// choice (signed in, a name the chosen way accepts).
class SpeakingPeerEntryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {id, titleId, descriptionId, badgeId, icon, imagePath} per choice, in their order.
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)
    // The open display-name dialog, or null.
    Q_PROPERTY(vesk::SpeakingPeerDisplayNameRequest *displayNameRequest READ displayNameRequest NOTIFY
            displayNameRequestChanged)

public:
    static inline const QString resumeTaskName = QStringLiteral("peer hub resume");
    static inline const QString chooseTaskName = QStringLiteral("peer hub choice");

    explicit SpeakingPeerEntryController(QObject *parent = nullptr);
    ~SpeakingPeerEntryController() override;

    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] static QVariantList choices();
    [[nodiscard]] SpeakingPeerDisplayNameRequest *displayNameRequest() const { return m_request; }
    [[nodiscard]] bool resumeChecked() const { return m_resumeChecked; }

    // Once the page is shown: back into a held room, at most once per page.
    Q_INVOKABLE void checkResume();
    // "sivra", "findPartner", "createRoom" or "joinRoom".
    Q_INVOKABLE void choose(const QString &choice);

    [[nodiscard]] QCoro::Task<void> resume();
    [[nodiscard]] QCoro::Task<void> select(QString choice);

Q_SIGNALS:
    void displayNameRequestChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    QCoro::Task<std::optional<QString>> askDisplayName(bool forLobby, std::optional<QString> initialName);
    QCoro::Task<bool> signedIn(ProviderContainer &owner);
    static void goBackInto(Router &router, const SpeakingPeerActiveHostSessionResume &host);
    // Once the first check ran: each later return to the hub takes the learner back into a room
    // they still host.
    void followReturns(Router &router);
    [[nodiscard]] QCoro::Task<void> resumeHostedRoom();

    ProviderContainer *m_container = nullptr;
    QPointer<SpeakingPeerDisplayNameRequest> m_request;
    bool m_resumeChecked = false;
    bool m_returnsFollowed = false;
    QString m_lastPath;
    bool m_disposing = false;
};

} // namespace vesk
