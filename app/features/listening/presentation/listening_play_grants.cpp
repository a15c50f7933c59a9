/*
 * Two objects here outlive-proof their asynchronous work: one fetches play grants and keeps the
 * latest, the other runs a single source lookup that callers can await. Each coroutine copies the
 * shared m_alive flag before it suspends, and each destructor sets it to false, so a resumed
 * coroutine checks the flag before it touches members. State is written first and the signal
 * emitted last, so listeners read the new values.
 */
#include "features/listening/presentation/listening_play_grants.h"

#include "core/network/network_exceptions.h"
#include "core/providers/provider_container.h"
#include "core/utils/run_detached.h"
#include "features/listening/domain/listening_providers.h"
#include "features/listening/presentation/listening_exercise_body_rules.h"
#include "shared/utils/state_error.h"

#include <QCoroSignal>
#include <QPointer>
#include <utility>

namespace vesk {

ListeningPlayGrants::ListeningPlayGrants(QObject *parent)
    : ListeningPlayRequester(parent)
{
}

ListeningPlayGrants::~ListeningPlayGrants()
{
    *m_alive = false;
}

QVariant ListeningPlayGrants::grantValue() const
{
    return m_grant ? QVariant::fromValue(*m_grant) : QVariant();
}

void ListeningPlayGrants::reset()
{
    m_grant.reset();
    m_lastRequestedAudioId.clear();
    m_noPlaysLeft = false;
    Q_EMIT changed();
}

void ListeningPlayGrants::clearGrant()
{
    if (!m_grant)
        return;
    // The refusal fields stay, so a spent audio still fails without a call to the service.
    m_grant.reset();
    Q_EMIT changed();
}

QCoro::Task<ListeningAudioPlay> ListeningPlayGrants::requestPlay(QString audioId, bool forceRefresh)
{
    const QString id = audioId.trimmed();
    // This comes before the refusal check: if a forced request is refused, an unforced one for the
    // same audio can still get the unexpired grant held here. std::as_const makes the return copy
    // it, so it stays held.
    if (!forceRefresh && m_grant && m_grant->audioId == id && !m_grant->url.trimmed().isEmpty()
        && !m_grant->isExpired(m_clock->nowUtc()))
        co_return std::as_const(*m_grant);
    if (m_noPlaysLeft && m_lastRequestedAudioId == id)
        throw AuthException(QStringLiteral("examDayNoPlaysLeft"), QString());

    // The local shared_ptr keeps the service alive across the await, even if this object is
    // destroyed meanwhile.
    auto service = m_service;
    if (!service) {
        ProviderContainer *container = appContainer();
        if (!container)
            throw StateError(QStringLiteral("Listening play grants: no app container"));
        service = container->read(listeningServiceProvider);
    }
    const auto alive = m_alive;
    std::exception_ptr failure;
    try {
        ListeningAudioPlay grant = co_await service->playAudio(id);
        // If the owner is gone, the caller still gets its grant; only the caching is skipped.
        if (*alive) {
            m_grant = grant;
            m_lastRequestedAudioId = id;
            Q_EMIT changed();
        }
        co_return grant;
    } catch (...) {
        failure = std::current_exception();
    }
    // Other failures leave the state as it was, so the next request may ask the service again.
    if (*alive && isListeningNoPlaysLeftError(failure)) {
        m_lastRequestedAudioId = id;
        m_noPlaysLeft = true;
        Q_EMIT changed();
    }
    std::rethrow_exception(failure);
}

ListeningSourcePrefetch::~ListeningSourcePrefetch()
{
    *m_alive = false;
    // Whoever waits hears that nothing comes.
    if (m_pending) {
        // Cleared before the signal, because wait() loops while this is true.
        m_pending = false;
        m_result.reset();
        Q_EMIT settled();
    }
}

void ListeningSourcePrefetch::start(QCoro::Task<std::optional<ListeningPlayableSource>> work)
{
    m_pending = true;
    m_result.reset();
    const auto alive = m_alive;
    // The lambda takes parameters instead of captures: they are kept in the coroutine frame, while
    // captures would die with the temporary lambda.
    runDetached(
        [](QCoro::Task<std::optional<ListeningPlayableSource>> task, ListeningSourcePrefetch *self,
            std::shared_ptr<bool> alive) -> QCoro::Task<> {
            std::optional<ListeningPlayableSource> result;
            try {
                result = co_await std::move(task);
            } catch (...) {
                // No failure of the prefetch is shown: the body finds a source itself.
            }
            if (!*alive)
                co_return;
            self->m_result = std::move(result);
            self->m_pending = false;
            Q_EMIT self->settled();
        }(std::move(work), this, alive),
        QStringLiteral("listening audio prefetch"));
}

QCoro::Task<std::optional<ListeningPlayableSource>> ListeningSourcePrefetch::wait(ListeningSourcePrefetch *prefetch)
{
    const QPointer<ListeningSourcePrefetch> guard(prefetch);
    // The QPointer is tested again after each resume, since the prefetch may be gone by then.
    while (guard && guard->m_pending)
        co_await qCoro(guard.data(), &ListeningSourcePrefetch::settled);
    if (!guard)
        co_return std::nullopt;
    co_return guard->m_result;
}

} // namespace vesk
