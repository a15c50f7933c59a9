/*
 * Runs one timed exam block for its QML page. QML sets the attempt id and block first;
 * componentComplete then calls start, which creates the session, follows the attempt and begins a
 * one-second tick. Session changes and ticks come out as signals, and the getters work out their
 * values afresh from the session, with fallbacks while there is none. The confirmed button and the
 * tick both lead into the submit coroutine, which may outlive the page and therefore holds its own
 * share of the session.
 */
#include "features/exam_day/presentation/controllers/exam_day_block_page_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/utils/exam_day_labels.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QGuiApplication>
#include <QPointer>

namespace vesk {

namespace exam_block_chrome {

bool isLow(std::chrono::milliseconds remaining)
{
    // 300000 ms left is low, 300001 ms is not; zero and negative values are low too.
    return remaining <= std::chrono::minutes(5);
}

QString stripState(const ExamBlockSession &session)
{
    // The order decides: a running save wins over everything, and without pending answers the
    // strip says "saved" even after the time is up. "refused" is tested before "offline", so an
    // expired block with pending answers does not promise a later save.
    if (session.isSaving())
        return QStringLiteral("saving");
    if (!session.isPending())
        return QStringLiteral("saved");
    if (session.isExpired())
        return QStringLiteral("refused");
    return session.isOffline() ? QStringLiteral("offline") : QStringLiteral("pending");
}

} // namespace exam_block_chrome

namespace {

// A failed automatic submission is tried again at the earliest this long after.
constexpr std::chrono::seconds autoSubmitRetryGap{5};

// Its arguments live in the coroutine's frame, not in a lambda that may go first.
QCoro::Task<ExamAudioPlay> requestExamPlay(
    std::shared_ptr<ExamDayRepository> repository, QString attemptId, QString audioId)
{
    co_return co_await repository->playAudio(attemptId, audioId);
}

} // namespace

ExamDayBlockPageController::ExamDayBlockPageController(QObject *parent)
    : QObject(parent)
{
}

ExamDayBlockPageController::~ExamDayBlockPageController()
{
    // In this order: no more lifecycle calls and ticks, then the last unsent answers go out (not
    // awaited: the save ends without touching the page), then the session is let go.
    QObject::disconnect(m_lifecycle);
    m_tick.cancel();
    m_dueTimer.cancel();
    if (m_session) {
        m_session->flush();
        // Cut before dispose, so that a change signalled during disposal cannot reach a page that
        // is being destroyed.
        QObject::disconnect(m_sessionChanged);
        m_session->dispose();
    }
}

ProviderContainer *ExamDayBlockPageController::container() const
{
    return m_container ? m_container : appContainer();
}

void ExamDayBlockPageController::setAttemptId(const QString &attemptId)
{
    if (m_attemptId == attemptId)
        return;
    m_attemptId = attemptId;
    Q_EMIT inputsChanged();
}

void ExamDayBlockPageController::setBlockWireId(const QString &wireId)
{
    const auto block = tryParseExamBlockId(wireId);
    // Two empty values count as equal, so setting an unknown id while no block is set signals
    // nothing.
    if (block == m_block)
        return;
    m_block = block;
    Q_EMIT inputsChanged();
}

void ExamDayBlockPageController::componentComplete()
{
    m_completed = true;
    start();
}

void ExamDayBlockPageController::start()
{
    // Without a container or a block no session is made, and phaseName stays "loading". The
    // setters only signal and never rebuild the session, so both inputs must be in place before
    // the page completes.
    ProviderContainer *owner = container();
    if (!owner || !m_block)
        return;
    // A plain QCoreApplication has no application state to follow; the cast then gives null and
    // the hook is left out.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_lifecycle = connect(application, &QGuiApplication::applicationStateChanged, this,
            &ExamDayBlockPageController::applicationStateChanged);

    m_repository = owner->read(examDayRepositoryProvider);
    m_session = std::make_shared<ExamBlockSession>(
        m_attemptId, *m_block, m_repository, owner->read(examAnswersStorageProvider), clock(), timers());
    m_sessionChanged = connect(m_session.get(), &ExamBlockSession::changed, this, [this] {
        // Both signals are needed: answersOpen and answersClosed depend on the session but notify
        // through clockChanged.
        Q_EMIT sessionChanged();
        Q_EMIT clockChanged();
    });
    // The session property notifies through inputsChanged, so this is what makes QML pick up the
    // new session.
    Q_EMIT inputsChanged();

    // The attempt only for the block's planned minutes.
    const auto attemptProvider = examAttemptProvider(m_attemptId);
    // Followed first and read afterwards, so a change between the two steps is not lost. The
    // planned time feeds timeFraction, hence clockChanged.
    m_attemptSubscription.emplace(
        owner->listen(attemptProvider, [this](const auto &, const AsyncValue<ExamAttempt> &next) {
            m_attempt = next;
            Q_EMIT clockChanged();
        }));
    m_attempt = owner->read(attemptProvider);

    runDetached(m_session->load(), QStringLiteral("exam-day block load"), m_session);
    m_tick = timers().periodic(std::chrono::seconds(1), [this] { tick(); });
}

void ExamDayBlockPageController::tick()
{
    if (!m_session)
        return;
    // The retry time starts at the epoch, so the first automatic submission passes the clock check
    // at once. After a failure at 10:00:00 it passes again from 10:00:05, at the next tick.
    if (m_session->phase() == ExamBlockPhase::Ready && (m_session->isExpired() || m_session->isSubmissionDue())
        && !m_autoSubmitting && clock().nowUtc() >= m_autoSubmitRetryAt) {
        // Raised before the coroutine starts so that later ticks cannot start a second one. Only a
        // failed submission lowers it; after a success it stays up.
        m_autoSubmitting = true;
        m_dueTimer.cancel();
        runDetached(submit(true), QStringLiteral("exam-day block submission"));
        return;
    }
    Q_EMIT clockChanged();
    armDueTimer();
}

void ExamDayBlockPageController::armDueTimer()
{
    // Reads m_session unchecked: tick, the caller, has already ruled out null.
    if (m_session->phase() != ExamBlockPhase::Ready || m_autoSubmitting || !m_session->content())
        return;
    const auto until = m_session->untilSubmissionDue();
    // With 400 ms left the next periodic tick could come up to 600 ms late, so a single shot calls
    // tick on time. A second or more is left to a later tick, and zero or less is caught by the
    // check in tick.
    if (until > std::chrono::milliseconds(0) && until < std::chrono::seconds(1))
        m_dueTimer = timers().singleShot(until, [this] { tick(); });
}

void ExamDayBlockPageController::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive && m_session)
        m_session->flush();
}

void ExamDayBlockPageController::requestSubmit()
{
    if (m_session && m_session->phase() == ExamBlockPhase::Ready)
        Q_EMIT confirmSubmitRequested();
}

void ExamDayBlockPageController::confirmSubmit(bool confirmed)
{
    // The automatic submission may have left while the confirmation was open: its notice, or its
    // failure and retry, follow.
    if (!confirmed || !m_session || m_submissionRunning || m_session->phase() != ExamBlockPhase::Ready)
        return;
    runDetached(submit(false), QStringLiteral("exam-day block submission"));
}

QCoro::Task<void> ExamDayBlockPageController::submit(bool timeUp)
{
    // Taken before the first suspension: the page may be destroyed during the await, and the
    // session must last until the submission ends. After the await no member may be touched until
    // page has been checked.
    const QPointer<ExamDayBlockPageController> page(this);
    const std::shared_ptr<ExamBlockSession> session = m_session;
    m_submissionRunning = true;
    const std::optional<ExamBlockSubmitResult> result = co_await session->submit();
    if (!page)
        co_return;
    m_submissionRunning = false;
    if (!result) {
        // The session's own failure; without one, the network text.
        VkSnackBar::showError(exam_day_labels::error(session->error()));
        // A failed manual submission passes here too, so it also holds back the automatic one for
        // the 5 s gap.
        m_autoSubmitting = false;
        m_autoSubmitRetryAt = clock().nowUtc().addMSecs(
            std::chrono::duration_cast<std::chrono::milliseconds>(autoSubmitRetryGap).count());
        Q_EMIT sessionChanged();
        co_return;
    }
    Q_EMIT noticeRequested(timeUp, result->late, session->leftUnsentAnswers());
}

void ExamDayBlockPageController::noticeClosed()
{
    if (Router *router = rootNavigator().router())
        router->popPageOf(this);
}

void ExamDayBlockPageController::retry()
{
    if (m_session)
        runDetached(m_session->load(), QStringLiteral("exam-day block load"), m_session);
}

ExamHoerenPlayback::RequestPlay ExamDayBlockPageController::requestPlay() const
{
    // Captures copies and not the controller, so the function stays usable after the page is gone.
    // It must be taken after start, which sets m_repository.
    return [repository = m_repository, attemptId = m_attemptId](
               QString audioId) { return requestExamPlay(repository, attemptId, std::move(audioId)); };
}

QVariant ExamDayBlockPageController::blockName() const
{
    return m_block ? QVariant::fromValue(exam_day_labels::blockName(*m_block)) : QVariant();
}

QString ExamDayBlockPageController::phaseName() const
{
    if (!m_session)
        return QStringLiteral("loading");
    // There is no default case, so the compiler can warn when a phase is added; Loading shares the
    // final return.
    switch (m_session->phase()) {
    case ExamBlockPhase::Ready:
        return QStringLiteral("ready");
    case ExamBlockPhase::Submitting:
        return QStringLiteral("submitting");
    case ExamBlockPhase::Submitted:
        return QStringLiteral("submitted");
    case ExamBlockPhase::Error:
        return QStringLiteral("error");
    case ExamBlockPhase::Loading:
        break;
    }
    return QStringLiteral("loading");
}

QVariant ExamDayBlockPageController::errorKey() const
{
    // Only a session in the Error phase gives a text here; submit shows its own failures in a
    // snack bar.
    if (!m_session || m_session->phase() != ExamBlockPhase::Error)
        return {};
    return QVariant::fromValue(exam_day_labels::error(m_session->error()));
}

QString ExamDayBlockPageController::countdown() const
{
    return exam_day_labels::countdown(m_session ? m_session->remaining() : std::chrono::milliseconds(0));
}

bool ExamDayBlockPageController::low() const
{
    // Without a session the remaining time counts as zero, so this is true before start.
    return exam_block_chrome::isLow(m_session ? m_session->remaining() : std::chrono::milliseconds(0));
}

int ExamDayBlockPageController::plannedSeconds() const
{
    if (!m_block || !m_attempt.hasValue() || m_attempt.hasError())
        return 0;
    const auto row = m_attempt.value()->blockById(*m_block);
    // A missing row or less than one minute gives 0, which means unknown and keeps timeFraction
    // from dividing by zero. 90 minutes give 5400.
    return row && row->minutes >= 1 ? row->minutes * 60 : 0;
}

double ExamDayBlockPageController::timeFraction() const
{
    const int planned = plannedSeconds();
    if (planned <= 0 || !m_session)
        return 0;
    // Whole seconds, rounded down: 1350900 ms left of a planned 5400 s is 1350 / 5400 = 0.25. The
    // clamp holds the result at 1 when more time is left than planned.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_session->remaining()).count();
    return std::clamp(double(seconds) / planned, 0.0, 1.0);
}

QString ExamDayBlockPageController::saveState() const
{
    return m_session ? exam_block_chrome::stripState(*m_session) : QStringLiteral("saved");
}

bool ExamDayBlockPageController::answersClosed() const
{
    return m_session && m_session->phase() != ExamBlockPhase::Loading && m_session->phase() != ExamBlockPhase::Error
        && m_session->isExpired();
}

QVariant ExamDayBlockPageController::counter() const
{
    if (!m_session)
        return {};
    // QT_TRID_NOOP only marks the id for translation; the key travels with its number and is not
    // yet text.
    if (m_block == ExamBlockId::Schreiben)
        return QVariant::fromValue(
            TextKey(QStringLiteral(QT_TRID_NOOP("examDayWords")), {QString::number(m_session->writtenWords())}));
    return QVariant::fromValue(
        TextKey(QStringLiteral(QT_TRID_NOOP("examDayAnswered")), {QString::number(m_session->answeredCount())}));
}

bool ExamDayBlockPageController::submitShown() const
{
    // paperLoaded comes first because it also checks m_session for null, which the phase calls
    // rely on.
    return paperLoaded()
        && (m_session->phase() == ExamBlockPhase::Ready || m_session->phase() == ExamBlockPhase::Submitting);
}

bool ExamDayBlockPageController::submitting() const
{
    return m_session && m_session->phase() == ExamBlockPhase::Submitting;
}

} // namespace vesk
