/*
 * Drives the audio of one listening exercise body: it keeps the inputs set from outside, derives
 * what the play card shows, and starts, pauses and stops playback on a shared player. Setters only
 * store and signal until begin() has run; from then on inputChanged() also reacts to a review, the
 * end of live use or a late source. Both the automatic start and a press resolve a stored source,
 * check whether the grant allows a replay, and ask for a new grant only when it does not.
 * Coroutines that touch members after a wait first check the shared alive flag, because the body
 * can be destroyed meanwhile.
 */
#include "features/listening/presentation/listening_exercise_loaded_body_state.h"

#include "core/network/network_error_l10n.h"
#include "core/plugins/plugin_access.h"
#include "core/providers/provider_container.h"
#include "core/utils/run_detached.h"
#include "features/listening/domain/listening_providers.h"
#include "features/listening/services/listening_audio_cache.h"
#include "features/listening/utils/listening_audio_urls.h"
#include "shared/utils/state_error.h"
#include "shared/widgets/vk_snack_bar.h"
#include "vesk/platform/audio_playback.h"
#include "vesk/platform/channels.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vesk {

namespace {

const QString requestTask = QStringLiteral("listening play request");
const QString playbackTask = QStringLiteral("listening playback");

// The audio cache's folder; none when the app's folders are unknown (then only http(s) plays).
QString cacheFolder()
{
    try {
        return ListeningAudioCache::folderPath();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

ListeningExerciseLoadedBodyState::ListeningExerciseLoadedBodyState(QObject *parent)
    : QObject(parent)
{
    // A lookup that finds nothing and one that throws both leave m_player null. The body still
    // works then: playStoredSource() turns the missing player into a failed play.
    try {
        m_player = pluginRegistry().find<platform::AudioPlaybackPlugin>(platform::channels::audioPlayback);
        if (m_player)
            m_subscription
                = m_player->subscribe([this](const platform::AudioPlaybackStatus &status) { onPlayerStatus(status); });
    } catch (const std::exception &error) {
        // A platform without a player: the body shows its card and plays nothing.
        qWarning().noquote() << "Listening: no audio player:" << error.what();
        m_player = nullptr;
    }
}

// Suspended coroutines hold their own copy of the alive flag, so clearing it makes them return
// without touching the destroyed object. Unsubscribing comes before stop(), so that a status sent
// by the stop cannot call back into the body.
ListeningExerciseLoadedBodyState::~ListeningExerciseLoadedBodyState()
{
    *m_alive = false;
    if (!m_player)
        return;
    m_player->unsubscribe(m_subscription);
    // The player is shared, so it is stopped only if this body's play is running. An exception
    // must not leave a destructor, hence the empty catch.
    if (m_playing) {
        try {
            m_player->stop();
        } catch (const std::exception &) {
        }
    }
}

// Inputs -----------------------------------------------------------------------------------------

void ListeningExerciseLoadedBodyState::setPayload(const ListeningExercisePayload &payload)
{
    // Setting an equal value returns before any signal, here and in the other setters, so a
    // binding that writes the same value again triggers nothing.
    if (payload == m_payload)
        return;
    m_payload = payload;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::setTeilPrompt(const QString &prompt)
{
    if (prompt == m_teilPrompt)
        return;
    m_teilPrompt = prompt;
    Q_EMIT inputsChanged();
}

void ListeningExerciseLoadedBodyState::setExamMode(bool examMode)
{
    if (examMode == m_examMode)
        return;
    m_examMode = examMode;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::setAutoplay(bool autoplay)
{
    if (autoplay == m_autoplay)
        return;
    m_autoplay = autoplay;
    Q_EMIT inputsChanged();
}

void ListeningExerciseLoadedBodyState::setGrant(const std::optional<ListeningAudioPlay> &grant)
{
    if (grant == m_inputGrant)
        return;
    m_inputGrant = grant;
    Q_EMIT inputsChanged();
    // The current flags are passed as the old ones, so inputChanged() sees no transition: this
    // call can take up a source but cannot stop the audio.
    inputChanged(m_reviewed, m_live);
}

QVariant ListeningExerciseLoadedBodyState::grantValue() const
{
    return m_inputGrant ? QVariant::fromValue(*m_inputGrant) : QVariant();
}

void ListeningExerciseLoadedBodyState::setGrantValue(const QVariant &grant)
{
    // A variant of another type, including an empty one, clears the grant.
    setGrant(grant.metaType() == QMetaType::fromType<ListeningAudioPlay>()
            ? std::optional(grant.value<ListeningAudioPlay>())
            : std::nullopt);
}

void ListeningExerciseLoadedBodyState::setPreparationSource(const std::optional<ListeningPlayableSource> &source)
{
    if (source == m_inputSource)
        return;
    m_inputSource = source;
    Q_EMIT inputsChanged();
    inputChanged(m_reviewed, m_live);
}

QVariant ListeningExerciseLoadedBodyState::preparationSourceValue() const
{
    return m_inputSource ? QVariant::fromValue(*m_inputSource) : QVariant();
}

void ListeningExerciseLoadedBodyState::setPreparationSourceValue(const QVariant &source)
{
    setPreparationSource(source.metaType() == QMetaType::fromType<ListeningPlayableSource>()
            ? std::optional(source.value<ListeningPlayableSource>())
            : std::nullopt);
}

void ListeningExerciseLoadedBodyState::setPrefetch(ListeningSourcePrefetch *prefetch)
{
    if (prefetch == m_prefetch)
        return;
    m_prefetch = prefetch;
    Q_EMIT inputsChanged();
}

void ListeningExerciseLoadedBodyState::setNoPlaysLeft(bool noPlaysLeft)
{
    if (noPlaysLeft == m_noPlaysLeft)
        return;
    m_noPlaysLeft = noPlaysLeft;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::setPlaysAllowed(int playsAllowed)
{
    if (playsAllowed == m_playsAllowed)
        return;
    m_playsAllowed = playsAllowed;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::setReviewed(bool reviewed)
{
    if (reviewed == m_reviewed)
        return;
    // The old value is kept and inputChanged() runs last, because it compares the two to find the
    // moment of the review.
    const bool was = m_reviewed;
    m_reviewed = reviewed;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
    inputChanged(was, m_live);
}

void ListeningExerciseLoadedBodyState::setLive(bool live)
{
    if (live == m_live)
        return;
    const bool was = m_live;
    m_live = live;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
    inputChanged(m_reviewed, was);
}

void ListeningExerciseLoadedBodyState::setRequestPlay(ListeningPlayRequester *requester)
{
    if (requester == m_requester)
        return;
    m_requester = requester;
    Q_EMIT inputsChanged();
}

// Once the body is shown, a change of the inputs: the review or the end of live use stops the
// audio, and a source the page's prefetch delivered late is taken.
void ListeningExerciseLoadedBodyState::inputChanged(bool wasReviewed, bool wasLive)
{
    // Before begin() the inputs are only stored; begin() takes them over itself.
    if (!m_begun)
        return;
    // Only the change counts, not the state: reviewed going from false to true, or live from true
    // to false. Setting an unrelated input after the review does not stop anything again.
    if ((m_reviewed && !wasReviewed) || (!m_live && wasLive))
        stopPlaybackForReview();
    // A source the body already holds is not replaced by a later one.
    if (!m_storedSource && m_inputSource)
        hydrateFromPrep(m_inputGrant, m_inputSource);
}

// What the card shows -----------------------------------------------------------------------------

bool ListeningExerciseLoadedBodyState::hasSource() const
{
    // An issued URL counts as a source too, even before a playable source has been built from it.
    return m_storedSource.has_value() || !m_issuedUrl.trimmed().isEmpty();
}

bool ListeningExerciseLoadedBodyState::canReplay() const
{
    // Does not look at m_noPlaysLeft: audio already obtained may still be offered when no further
    // grant can be had.
    return m_live && !m_reviewed && !m_busy && !m_playing && hasSource();
}

bool ListeningExerciseLoadedBodyState::canRequest() const
{
    return m_live && !m_reviewed && !m_noPlaysLeft && !m_busy && !m_playing && !m_payload.audioId.trimmed().isEmpty();
}

ListeningExerciseLoadedBodyState::PlayAction ListeningExerciseLoadedBodyState::playAction() const
{
    if (!m_live || m_reviewed || m_busy)
        return NoAction;
    // A running play can be paused in practice, but in exam mode the button does nothing until the
    // audio ends.
    if (m_playing)
        return m_examMode ? NoAction : Pause;
    return canReplay() || canRequest() ? Play : NoAction;
}

double ListeningExerciseLoadedBodyState::progress() const
{
    // A duration of 0, as before the first status of a play, would divide by zero. With 15000 ms
    // of 60000 ms the result is 0.25.
    if (!m_playing || m_durationMs < 1)
        return 0;
    return static_cast<double>(m_positionMs) / static_cast<double>(m_durationMs);
}

QString ListeningExerciseLoadedBodyState::positionText() const
{
    return listeningFormatDuration(m_playing ? m_positionMs : 0);
}

QString ListeningExerciseLoadedBodyState::durationText() const
{
    return listeningFormatDuration(m_playing ? m_durationMs : 0);
}

int ListeningExerciseLoadedBodyState::playsLeft() const
{
    // With 2 plays allowed and 1 used this gives 1; more used than allowed gives 0 rather than a
    // negative count.
    return std::clamp(m_playsAllowed - m_usedPlays, 0, 99);
}

TextKey ListeningExerciseLoadedBodyState::detail() const
{
    // The order sets the priority: a failed play hides the replay hint, and the hint hides the
    // number of plays left.
    if (playFailed())
        return TextKey(QT_TRID_NOOP("listeningPlaybackFailed"));
    if (hasSource() && !m_playing)
        return TextKey(QT_TRID_NOOP("listeningPlayOnceHint"));
    const int left = playsLeft();
    if (left > 0)
        return TextKey(QT_TRID_NOOP("listeningPlaysLeft"), {QString::number(left)});
    return TextKey(QT_TRID_NOOP("listeningPlayed"));
}

TextKey ListeningExerciseLoadedBodyState::cardTitle() const
{
    if (!m_teilPrompt.isEmpty())
        return TextKey::plain(m_teilPrompt);
    return TextKey(QT_TRID_NOOP("listeningQuestionsTitle"));
}

// Lifecycle ---------------------------------------------------------------------------------------

void ListeningExerciseLoadedBodyState::begin()
{
    if (m_begun)
        return;
    // Set before the signal below, so that an input changed in response already goes through
    // inputChanged().
    m_begun = true;
    hydrateFromPrep(m_inputGrant, m_inputSource);
    Q_EMIT changed();
    if (!m_live || m_reviewed)
        return;
    // After the first frame, as the exercise appears.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again because the queued call runs later, when a review or the end of live
            // use may have come in between. With this as the context object, Qt drops the call if
            // the body is destroyed first.
            if (m_live && !m_reviewed)
                runDetached(startAfterPrep(), requestTask);
        },
        Qt::QueuedConnection);
}

void ListeningExerciseLoadedBodyState::hydrateFromPrep(
    const std::optional<ListeningAudioPlay> &grant, const std::optional<ListeningPlayableSource> &source)
{
    // Grant and source are taken independently. A grant with a blank URL still updates the play
    // count but leaves an earlier issued URL in place.
    if (grant) {
        m_grant = grant;
        syncUsedPlays(*grant);
        const QString url = grant->url.trimmed();
        if (!url.isEmpty())
            m_issuedUrl = url;
    }
    if (source)
        m_storedSource = source;
}

void ListeningExerciseLoadedBodyState::syncUsedPlays(const ListeningAudioPlay &grant)
{
    // Derives the used plays from what the grant says remains: 2 allowed and 1 remaining gives 1
    // used, while 3 remaining would give -1 and is raised to 0. The inner max keeps the upper
    // bound from falling below 0, for which std::clamp is undefined.
    m_usedPlays = std::clamp(m_playsAllowed - grant.playsRemaining, 0, std::max(0, m_playsAllowed));
}

std::optional<ListeningAudioPlay> ListeningExerciseLoadedBodyState::grantForThisAudio(
    const std::optional<ListeningAudioPlay> &grant) const
{
    // A grant for another audio is treated as no grant, so it cannot permit a replay of this one.
    if (!grant || grant->audioId.trimmed() != m_payload.audioId.trimmed())
        return std::nullopt;
    return grant;
}

void ListeningExerciseLoadedBodyState::refuseForNoPlaysLeft()
{
    // Marks all plays as used, so that playsLeft() gives 0 whatever the last grant reported.
    m_usedPlays = std::max(0, m_playsAllowed);
    VkSnackBar::showInfo(TextKey(QT_TRID_NOOP("examDayNoPlaysLeft")));
}

void ListeningExerciseLoadedBodyState::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

// The source to play: the body's own, the page's prepared one, the one the page's prefetch is
// still fetching, or in exam mode the audio granted and cached earlier today.
QCoro::Task<std::optional<ListeningPlayableSource>> ListeningExerciseLoadedBodyState::resolveStoredSource()
{
    // The const reference makes the result a copy, so the member keeps its source for the next
    // play.
    if (m_storedSource)
        co_return std::as_const(m_storedSource);
    if (m_inputSource) {
        hydrateFromPrep(m_inputGrant, m_inputSource);
        co_return std::as_const(m_storedSource);
    }
    // A copy in the coroutine frame, which stays readable after the body itself is gone.
    const Alive alive = m_alive;
    if (m_prefetch) {
        // Busy during the wait, so playAction() offers nothing and a press cannot start a second
        // request.
        setBusy(true);
        const auto fetched = co_await ListeningSourcePrefetch::wait(m_prefetch.data());
        // Must come before setBusy(), which writes a member and emits a signal.
        if (!*alive)
            co_return std::nullopt;
        setBusy(false);
        if (fetched) {
            // m_inputGrant is read after the wait, so a grant that arrived together with the
            // fetched audio is taken too.
            hydrateFromPrep(m_inputGrant, fetched);
            co_return std::as_const(m_storedSource);
        }
    }
    // In practice the search ends here; only exam mode goes on to the cache.
    if (!m_examMode)
        co_return std::nullopt;
    try {
        ProviderContainer *container = appContainer();
        if (!container)
            co_return std::nullopt;
        const auto cache = container->read(listeningAudioCacheProvider);
        const auto cached
            = co_await cache->readStoredGrantedPlay(m_payload.audioId.trimmed(), m_payload.contentRevision);
        if (!*alive)
            co_return std::nullopt;
        if (cached) {
            m_storedSource = cached;
            Q_EMIT changed();
            co_return cached;
        }
    } catch (const std::exception &error) {
        // The body goes on as without a stored source.
        qWarning().noquote() << "Listening: the audio cache could not be read:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<> ListeningExerciseLoadedBodyState::startAfterPrep()
{
    if (!m_live || m_reviewed || m_busy || m_playing)
        co_return;
    const Alive alive = m_alive;
    const auto source = co_await resolveStoredSource();
    if (!*alive)
        co_return;
    // The body's own grant comes first; the page's input serves when none was taken over, for
    // example when it arrived after begin() without a source.
    const auto grant = grantForThisAudio(m_grant ? m_grant : m_inputGrant);
    if (source && listeningSourceAllowsReplayWithoutReissue(grant, *source, m_clock->nowUtc())) {
        // Exam mode and autoplay start the audio at once. Otherwise the source is only kept, so
        // the card offers Play and waits for a press.
        if (m_examMode || m_autoplay) {
            playStoredSource(*source);
        } else {
            m_storedSource = source;
            Q_EMIT changed();
        }
        co_return;
    }
    // Reached only when no replay is possible, so a used-up allowance does not block audio that
    // may still be played.
    if (m_noPlaysLeft) {
        refuseForNoPlaysLeft();
        Q_EMIT changed();
        co_return;
    }
    // In practice nothing is requested here, so a play is not used up before the learner presses.
    if (m_examMode)
        co_await requestAndPlay();
}

void ListeningExerciseLoadedBodyState::pressPlay()
{
    switch (playAction()) {
    case Pause:
        pausePlayback();
        break;
    case Play:
        // Play stands for both a replay and a new request; requestAndPlay() decides which, after
        // looking for a source.
        runDetached(requestAndPlay(), requestTask);
        break;
    case NoAction:
        break;
    }
}

QCoro::Task<> ListeningExerciseLoadedBodyState::requestAndPlay()
{
    const QString audioId = m_payload.audioId.trimmed();
    if (!m_live || m_reviewed || m_busy || m_playing || audioId.isEmpty())
        co_return;
    const Alive alive = m_alive;
    const auto source = co_await resolveStoredSource();
    if (!*alive)
        co_return;
    const auto grant = grantForThisAudio(m_grant ? m_grant : m_inputGrant);
    // Taken after the wait and used for both checks below, so they judge the grant at the same
    // moment.
    const QDateTime now = m_clock->nowUtc();
    if (source && listeningSourceAllowsReplayWithoutReissue(grant, *source, now)) {
        playStoredSource(*source);
        co_return;
    }
    // Both fields are cleared because hasSource() accepts either one; leaving the URL would keep
    // the card offering a replay.
    if (source && source->kind == ListeningPlayableKind::url) {
        // Its grant expired or is missing: the URL no longer plays.
        m_storedSource.reset();
        m_issuedUrl.clear();
    }
    // Covers a grant that brought a URL but no prepared source: while it is valid, its URL plays
    // without another request.
    if (!m_issuedUrl.trimmed().isEmpty() && grant && !grant->isExpired(now)) {
        playIssuedUrl(m_issuedUrl);
        co_return;
    }
    if (m_noPlaysLeft) {
        refuseForNoPlaysLeft();
        m_busy = false;
        m_playing = false;
        Q_EMIT changed();
        co_return;
    }

    setBusy(true);
    // The exception is kept for later because C++ does not allow co_await inside a catch handler,
    // and the second try has to wait.
    std::exception_ptr failure;
    try {
        const ListeningAudioPlay granted = co_await askForGrant(audioId, false);
        if (!*alive)
            co_return;
        acceptGrant(granted);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    // Only an expired token earns a second request, this time with a forced refresh. Other
    // failures go straight to the message below.
    if (isListeningAudioTokenExpiredError(failure)) {
        // One more try with a fresh grant; its failure replaces the first.
        try {
            const ListeningAudioPlay granted = co_await askForGrant(audioId, true);
            if (!*alive)
                co_return;
            acceptGrant(granted);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive)
            co_return;
    }
    if (isListeningNoPlaysLeftError(failure))
        refuseForNoPlaysLeft();
    else
        VkSnackBar::showError(networkErrorToL10n(failure));
    m_busy = false;
    m_playing = false;
    Q_EMIT changed();
}

QCoro::Task<ListeningAudioPlay> ListeningExerciseLoadedBodyState::askForGrant(QString audioId, bool forceRefresh)
{
    // Thrown inside the coroutine, this reaches requestAndPlay() at its co_await and is shown like
    // a failed request.
    if (!m_requester)
        throw StateError(QStringLiteral("Listening exercise body: nobody to ask for a play grant"));
    co_return co_await m_requester->requestPlay(std::move(audioId), forceRefresh);
}

void ListeningExerciseLoadedBodyState::acceptGrant(const ListeningAudioPlay &grant)
{
    m_grant = grant;
    syncUsedPlays(grant);
    // Cleared before playing, so the card does not stay busy if the grant's URL is blank and
    // playIssuedUrl() returns early.
    m_busy = false;
    Q_EMIT changed();
    playIssuedUrl(grant.url);
}

void ListeningExerciseLoadedBodyState::playIssuedUrl(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return;
    playStoredSource(ListeningPlayableSource::fromUrl(trimmed, listeningMimeTypeHintForUrl(trimmed)));
}

void ListeningExerciseLoadedBodyState::playStoredSource(const ListeningPlayableSource &source)
{
    // Stored before the player is tried, so the source is still there for another press if this
    // play fails.
    m_storedSource = source;
    if (source.kind == ListeningPlayableKind::url && !source.url.trimmed().isEmpty())
        m_issuedUrl = source.url;
    // Set before the player starts, because onPlayerStatus() drops every status that comes while
    // it is false.
    m_playing = true;
    m_playFailed = false;
    m_positionMs = 0;
    m_durationMs = 0;
    Q_EMIT changed();

    // Tells plays apart. If play 1 is paused and play 2 starts, the coroutine of play 1 ends with
    // generation 1 against a current 2 and leaves the state of play 2 alone.
    const quint64 generation = ++m_playGeneration;
    ListeningPlayerSource playerSource;
    try {
        // Thrown inside the try so that a missing player and an unusable source end in the same
        // failure state.
        if (!m_player)
            throw StateError(QStringLiteral("no audio player"));
        playerSource = listeningSourceForPlayable(source, cacheFolder());
    } catch (const std::exception &error) {
        playFailedWith(error);
        return;
    }
    runDetached(playback(std::move(playerSource), generation), playbackTask);
}

// One play on the player: ends at the end of the audio, a pause, a stop or a failure.
QCoro::Task<> ListeningExerciseLoadedBodyState::playback(ListeningPlayerSource source, quint64 generation)
{
    // The source and generation are parameters by value, so they live in the coroutine frame for
    // as long as the audio plays.
    const Alive alive = m_alive;
    platform::AudioPlaybackPlugin *player = m_player;
    std::optional<std::runtime_error> failure;
    try {
        if (source.inMemory)
            co_await player->playBytes(source.bytes, source.mimeType);
        else
            co_await player->play(source.url);
    } catch (const std::exception &error) {
        // Only the message is kept; whether the failure still matters is decided after the checks
        // below.
        failure.emplace(error.what());
    }
    // Nothing is left to do if the body is gone, a newer play has begun, or a pause, stop or
    // completed status already ended this one. An error caused by such a stop is therefore not
    // shown as a failed play.
    if (!*alive || generation != m_playGeneration || !m_playing)
        co_return;
    if (failure) {
        playFailedWith(*failure);
        co_return;
    }
    m_playing = false;
    Q_EMIT changed();
}

// A play that was not heard (no sound output, a source the player cannot read) says so; the
// grant and the source stay, so that the next press plays them again without using up a play
// while the grant is valid.
void ListeningExerciseLoadedBodyState::playFailedWith(const std::exception &error)
{
    qWarning().noquote() << "Listening: the audio cannot be played:" << error.what();
    m_playing = false;
    // Stays set until the next playStoredSource(), so detail() keeps showing the failure
    // meanwhile.
    m_playFailed = true;
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::pausePlayback()
{
    // Repeats the exam rule of playAction(), so that a direct call cannot pause an exam either.
    if (m_examMode || !m_playing)
        return;
    try {
        if (m_player)
            m_player->pause();
    } catch (const std::exception &) {
    }
    // The body counts as not playing even if the player threw. The next press goes through
    // requestAndPlay() and starts a new play with the position at 0.
    m_playing = false;
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::stopPlaybackForReview()
{
    // Unlike pausePlayback() this has no exam exception: the review also ends exam audio. The
    // stored source stays, but canReplay() refuses it once reviewed or no longer live.
    if (!m_playing)
        return;
    try {
        if (m_player)
            m_player->stop();
    } catch (const std::exception &) {
    }
    m_playing = false;
    Q_EMIT changed();
}

void ListeningExerciseLoadedBodyState::onPlayerStatus(const platform::AudioPlaybackStatus &status)
{
    // The player is shared: only the play this body started moves its card.
    if (!m_playing)
        return;
    m_positionMs = status.positionMs;
    m_durationMs = status.durationMs;
    // Completion may be reported here before playback() resumes; that coroutine then finds
    // m_playing false and returns without a second signal.
    if (status.state == platform::AudioPlaybackStatus::State::Completed)
        m_playing = false;
    Q_EMIT changed();
}

} // namespace vesk
