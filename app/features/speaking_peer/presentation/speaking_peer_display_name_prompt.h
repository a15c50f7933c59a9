#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vesk {

class ProviderContainer;

// One open display-name dialog: the page shows it while the request exists, and the learner
// (or a test) answers it with submit or cancel. The room rule or, for the lobby, the stricter
// lobby rule decides what submit accepts; a refused name leaves the request open with its error.
class SpeakingPeerDisplayNameRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the peer pages")
    Q_PROPERTY(bool forLobby READ forLobby CONSTANT)
    Q_PROPERTY(QString initialName READ initialName CONSTANT)
    // The text id of the error under the field; empty without one.
    Q_PROPERTY(QString errorTextId READ errorTextId NOTIFY errorChanged)

public:
    SpeakingPeerDisplayNameRequest(bool forLobby, QString initialName, QObject *parent = nullptr);

    [[nodiscard]] bool forLobby() const { return m_forLobby; }
    [[nodiscard]] const QString &initialName() const { return m_initialName; }
    [[nodiscard]] const QString &errorTextId() const { return m_errorTextId; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] const std::optional<QString> &answer() const { return m_answer; }

    // True when the name was taken (trimmed); otherwise the error shows and the request stays.
    Q_INVOKABLE bool submit(const QString &name);
    Q_INVOKABLE void cancel();
    // Typing while an error shows removes it.
    Q_INVOKABLE void clearError();

    // Completes with the answer once the request is finished (at once when it is).
    [[nodiscard]] QCoro::Task<std::optional<QString>> result();

Q_SIGNALS:
    void errorChanged();
    void finished();

private:
    void finish(std::optional<QString> answer);

    bool m_forLobby;
    QString m_initialName;
    QString m_errorTextId;
    std::optional<QString> m_answer;
    bool m_finished = false;
};

// A page's one open display-name dialog: asking again cancels the one still open, and `changed`
// runs whenever the open request changes (the page shows it while there is one).
class SpeakingPeerDisplayNameRequestSlot {
public:
    SpeakingPeerDisplayNameRequestSlot(QObject *owner, std::function<void()> changed);

    [[nodiscard]] SpeakingPeerDisplayNameRequest *current() const { return m_request; }
    // The trimmed name, or nothing when the learner cancelled; the owner may be gone on return.
    [[nodiscard]] QCoro::Task<std::optional<QString>> ask(bool forLobby, std::optional<QString> initialName);
    void cancel();

private:
    QObject *m_owner;
    std::function<void()> m_changed;
    QPointer<SpeakingPeerDisplayNameRequest> m_request;
};

// Opens the dialog (forLobby, the stored name as the starting text) and gives the trimmed name,
// or nothing when the learner cancelled or left.
using SpeakingPeerDisplayNameAsker
    = std::function<QCoro::Task<std::optional<QString>>(bool forLobby, std::optional<QString> initialName)>;

// Makes sure the learner has a name the chosen way accepts before a room or the lobby is entered,
// asking with the dialog when needed and storing the answer. False when the learner cancelled or
// the page went away (`pageShown` turns false).
[[nodiscard]] QCoro::Task<bool> ensureSpeakingPeerDisplayName(ProviderContainer &container,
    SpeakingPeerDisplayNameAsker ask, std::function<bool()> pageShown, bool forLobby = false);

} // namespace vesk
