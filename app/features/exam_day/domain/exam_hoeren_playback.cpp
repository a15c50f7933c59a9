/*
 * Runs a chain of countdown, play request and playback for one Teil after another. schedule()
 * counts down and calls request(), whose coroutine requestGrant() fetches a URL for playUrl(). The
 * end of a recording comes back through onStatus(), and moveOn() schedules the next Teil or
 * finishes. The coroutines run detached, so after their wait they check the shared m_alive flag
 * before touching the object. m_stage decides which event counts at a given moment, and m_disposed
 * and m_ended stop the chain for good.
 */
#include "features/exam_day/domain/exam_hoeren_playback.h"

#include "core/utils/run_detached.h"
#include "features/exam_day/utils/exam_api_exception.h"

#include <QDebug>

namespace vesk {

namespace {

const QString requestTask = QStringLiteral("exam-day play request");
const QString playbackTask = QStringLiteral("exam-day playback");

} // namespace

ExamHoerenPlayback::ExamHoerenPlayback(std::shared_ptr<AudioExamOutput> output, RequestPlay requestPlay,
    QList<ExamListeningTeil> teile, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_output(std::move(output))
    , m_requestPlay(std::move(requestPlay))
    , m_teile(std::move(teile))
    , m_timers(timers)
{
    m_subscription = m_output->subscribe([this](const platform::AudioPlaybackStatus &status) { onStatus(status); });
}

ExamHoerenPlayback::ExamHoerenPlayback(
    std::shared_ptr<AudioExamOutput> output, RequestPlay requestPlay, QList<ExamListeningTeil> teile, QObject *parent)
    : ExamHoerenPlayback(std::move(output), std::move(requestPlay), std::move(teile), systemTimers(), parent)
{
}

ExamHoerenPlayback::~ExamHoerenPlayback()
{
    // Detached coroutines may still be waiting with their own copy of m_alive; clearing the flag
    // after this tells them that the object is gone.
    dispose();
    *m_alive = false;
}

void ExamHoerenPlayback::announce()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void ExamHoerenPlayback::start()
{
    if (m_started || m_teile.isEmpty() || m_disposed || m_ended)
        return;
    m_started = true;
    schedule(0, leadIn);
}

// Resets the state of the Teil before and counts whole seconds down. With a delay of 10 the ticks
// announce 9 down to 1 and the tenth sends the request; a delay of 0 announces Waiting once and
// requests at once.
void ExamHoerenPlayback::schedule(int index, std::chrono::seconds delay)
{
    m_countdownTimer.cancel();
    m_index = index;
    m_stage = ExamHoerenStage::Waiting;
    m_countdown = static_cast<int>(delay.count());
    m_positionMs = 0;
    m_durationMs = 0;
    m_currentUrl.reset();
    announce();
    if (delay.count() <= 0) {
        request(index);
        return;
    }
    m_countdownTimer = m_timers.periodic(std::chrono::seconds(1), [this, index] {
        --m_countdown;
        if (m_countdown > 0) {
            announce();
            return;
        }
        // The timer is periodic: left running, it would count below zero and request again every
        // second.
        m_countdownTimer.cancel();
        request(index);
    });
}

void ExamHoerenPlayback::request(int index)
{
    if (m_disposed || m_ended)
        return;
    m_stage = ExamHoerenStage::Requesting;
    announce();
    runDetached(requestGrant(index), requestTask);
}

QCoro::Task<void> ExamHoerenPlayback::requestGrant(int index)
{
    // Local copies, because the object may be destroyed while the request is on its way.
    const auto alive = m_alive;
    const RequestPlay requestPlay = m_requestPlay;
    const QString audioId = m_teile.at(index).audioId;
    std::optional<ExamAudioPlay> grant;
    bool noPlaysLeft = false;
    try {
        grant = co_await requestPlay(audioId);
    } catch (const ExamApiException &error) {
        noPlaysLeft = error.is("NO_PLAYS_LEFT");
    } catch (const std::exception &error) {
        qWarning().noquote() << "Exam day: the play request failed:" << error.what();
    }
    // The alive flag comes first: once it is false, the members after it must not be read.
    if (!*alive || m_disposed || m_ended)
        co_return;
    if (noPlaysLeft) {
        // Heard before (a page opened again): on to the next Teil without the pause.
        m_heard.insert(index);
        moveOn(index, false);
        co_return;
    }
    // Any other failure caught above arrives here without a grant.
    if (!grant) {
        m_stage = ExamHoerenStage::Failed;
        announce();
        co_return;
    }
    m_currentUrl = grant->url;
    playUrl(grant->url);
}

void ExamHoerenPlayback::playUrl(const QString &url)
{
    // Set before the play starts, since onStatus() drops reports that come in another stage.
    m_stage = ExamHoerenStage::Playing;
    announce();
    runDetached(playOnOutput(url, ++m_playGeneration), playbackTask);
}

QCoro::Task<void> ExamHoerenPlayback::playOnOutput(QString url, quint64 generation)
{
    const auto alive = m_alive;
    const auto output = m_output;
    bool failed = false;
    try {
        co_await output->play(url);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Exam day: the recording could not be played:" << error.what();
        failed = true;
    }
    // A play that worked changes nothing here: its position and end come through onStatus().
    if (!*alive || m_disposed || !failed)
        co_return;
    // Only the latest play may block the Teil. If play 1 fails after resume() has started play 2,
    // generation 1 no longer matches and the stage stays Playing.
    if (generation == m_playGeneration && m_stage == ExamHoerenStage::Playing) {
        m_stage = ExamHoerenStage::Blocked;
        announce();
    }
}

void ExamHoerenPlayback::onStatus(const platform::AudioPlaybackStatus &status)
{
    // Only the reports of the recording this Teil plays count: a report of a source that is gone
    // (the end of the Teil before, delivered late) neither ends nor moves the Teil.
    if (m_disposed || m_stage != ExamHoerenStage::Playing || m_output->lastPlay() != status.source)
        return;
    if (status.state == platform::AudioPlaybackStatus::State::Completed) {
        m_heard.insert(m_index);
        moveOn(m_index, true);
        return;
    }
    if (status.positionMs == m_positionMs && status.durationMs == m_durationMs)
        return;
    m_positionMs = status.positionMs;
    m_durationMs = status.durationMs;
    announce();
}

void ExamHoerenPlayback::moveOn(int from, bool withGap)
{
    // With three Teile, from 0 schedules Teil 1, while from 2 finds no successor and finishes.
    if (from + 1 < m_teile.size()) {
        schedule(from + 1, withGap ? gap : std::chrono::seconds(0));
        return;
    }
    m_countdownTimer.cancel();
    m_stage = ExamHoerenStage::Finished;
    announce();
}

void ExamHoerenPlayback::retry()
{
    if (m_stage == ExamHoerenStage::Failed && !m_disposed && !m_ended)
        request(m_index);
}

void ExamHoerenPlayback::resume()
{
    if (m_stage == ExamHoerenStage::Blocked && m_currentUrl && !m_disposed && !m_ended)
        playUrl(*m_currentUrl);
}

void ExamHoerenPlayback::end()
{
    if (m_disposed || m_ended)
        return;
    m_ended = true;
    m_countdownTimer.cancel();
    // A play on its way finds its generation gone: its failure, if any, changes nothing.
    ++m_playGeneration;
    if (m_stage == ExamHoerenStage::Playing || m_stage == ExamHoerenStage::Blocked)
        m_heard.insert(m_index);
    try {
        m_output->stop();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Exam day: stopping the recording failed:" << error.what();
    }
    // Ended before start(): the stage stays as it was, and m_ended keeps a later start() from
    // doing anything.
    if (!m_started)
        return;
    m_stage = ExamHoerenStage::Finished;
    m_countdown = 0;
    m_positionMs = 0;
    m_durationMs = 0;
    announce();
}

// May be called more than once, for example by an owner and then by the destructor; only the first
// call acts.
void ExamHoerenPlayback::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_countdownTimer.cancel();
    // The destructor calls dispose(), and an exception leaving a destructor would end the program.
    try {
        m_output->unsubscribe(m_subscription);
        m_output->stop();
        m_output->dispose();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Exam day: stopping the recording failed:" << error.what();
    }
}

} // namespace vesk
