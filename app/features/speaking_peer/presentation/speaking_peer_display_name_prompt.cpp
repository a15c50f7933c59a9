/*
 * Asks the learner for a display name and makes sure a suitable one is stored before a room or the
 * lobby is entered. A request holds one dialog's state and wakes its waiter once submit or cancel
 * finishes it; a slot keeps at most one such request current for a page. The final function reads
 * the stored name and user, asks through the callback it is given and saves the answer. Page and
 * request can vanish during any wait, so each step looks again before it goes on.
 */
#include "features/speaking_peer/presentation/speaking_peer_display_name_prompt.h"

#include "core/providers/provider_container.h"
#include "features/auth/domain/auth_providers.h"
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"

#include <QCoroSignal>
#include <QPointer>

namespace vesk {

SpeakingPeerDisplayNameRequest::SpeakingPeerDisplayNameRequest(bool forLobby, QString initialName, QObject *parent)
    : QObject(parent)
    , m_forLobby(forLobby)
    , m_initialName(std::move(initialName))
{
}

// The validators return an error id, or nothing for a good name. A finished request refuses
// further names, so the first answer stands.
bool SpeakingPeerDisplayNameRequest::submit(const QString &name)
{
    if (m_finished)
        return false;
    const std::optional<QString> error
        = m_forLobby ? validateSpeakingPeerLobbyDisplayName(name) : validateSpeakingPeerDisplayName(name);
    if (error) {
        // The signal goes out only when the error differs, so a second refusal for the same reason
        // leaves the shown text alone.
        if (m_errorTextId != *error) {
            m_errorTextId = *error;
            Q_EMIT errorChanged();
        }
        return false;
    }
    finish(name.trimmed());
    return true;
}

void SpeakingPeerDisplayNameRequest::cancel()
{
    if (!m_finished)
        finish(std::nullopt);
}

void SpeakingPeerDisplayNameRequest::clearError()
{
    if (m_errorTextId.isEmpty())
        return;
    m_errorTextId.clear();
    Q_EMIT errorChanged();
}

// Answer and flag are set before the signal, because a waiter woken by it reads the answer.
void SpeakingPeerDisplayNameRequest::finish(std::optional<QString> answer)
{
    m_answer = std::move(answer);
    m_finished = true;
    Q_EMIT finished();
}

QCoro::Task<std::optional<QString>> SpeakingPeerDisplayNameRequest::result()
{
    const QPointer<SpeakingPeerDisplayNameRequest> alive(this);
    // A request answered before anyone waits has already sent its signal. Without this test the
    // wait would never end.
    if (!m_finished)
        co_await qCoro(this, &SpeakingPeerDisplayNameRequest::finished);
    if (!alive)
        co_return std::nullopt;
    co_return std::optional<QString>(m_answer);
}

SpeakingPeerDisplayNameRequestSlot::SpeakingPeerDisplayNameRequestSlot(QObject *owner, std::function<void()> changed)
    : m_owner(owner)
    , m_changed(std::move(changed))
{
}

QCoro::Task<std::optional<QString>> SpeakingPeerDisplayNameRequestSlot::ask(
    bool forLobby, std::optional<QString> initialName)
{
    const QPointer<QObject> alive(m_owner);
    // The older request is finished before the new one is stored, so its waiter gets an empty
    // answer instead of waiting on.
    cancel();
    QPointer<SpeakingPeerDisplayNameRequest> request
        = new SpeakingPeerDisplayNameRequest(forLobby, initialName.value_or(QString()), m_owner);
    m_request = request;
    m_changed();
    const std::optional<QString> answer = co_await request->result();
    // Once the owner is gone, neither the slot's members nor the callback are touched. The request
    // is the owner's child and goes with it.
    if (!alive)
        co_return std::nullopt;
    // An older call may get here after a newer one has stored its request; the comparison keeps it
    // from clearing that one.
    if (m_request == request) {
        m_request = nullptr;
        m_changed();
    }
    // Deleted later, not now, as this code may be running inside the request's own finished
    // signal.
    if (request)
        request->deleteLater();
    co_return answer;
}

void SpeakingPeerDisplayNameRequestSlot::cancel()
{
    if (m_request)
        m_request->cancel();
}

QCoro::Task<bool> ensureSpeakingPeerDisplayName(
    ProviderContainer &container, SpeakingPeerDisplayNameAsker ask, std::function<bool()> pageShown, bool forLobby)
{
    const auto names = container.read(speakingPeerDisplayNameStorageProvider);
    std::optional<QString> storedName = names->read();
    std::optional<UserModel> user;
    // A user that cannot be read is only logged. The checks below then work with the stored name
    // alone.
    try {
        user = co_await container.future(userFromSecureStorageProvider);
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeerPages).noquote() << "Peer rooms: no stored user:" << speakingPeerLogText(error);
    }
    if (!pageShown())
        co_return false;
    if (needsSpeakingPeerDisplayNamePrompt(storedName, user)) {
        const std::optional<QString> entered = co_await ask(forLobby, storedName);
        if (!pageShown() || !entered)
            co_return false;
        names->save(*entered);
        storedName = entered;
    }
    if (!forLobby)
        co_return true;
    if (!pageShown())
        co_return false;
    // The lobby rule is applied to the name that would be displayed, not just to the stored one. A
    // name that needed no first prompt can still fail here and lead to the dialog.
    const SpeakingPeerDisplayIdentity identity
        = resolveSpeakingPeerLocalIdentity(qtTrId("speakingPeerDemoModeLabel"), storedName, user);
    if (!validateSpeakingPeerLobbyDisplayName(identity.displayName))
        co_return true;
    // Asked with the lobby rule, starting from the stored name. Cancelling saves nothing and gives
    // false.
    const std::optional<QString> entered = co_await ask(true, storedName);
    if (!pageShown() || !entered)
        co_return false;
    names->save(*entered);
    co_return true;
}

} // namespace vesk
