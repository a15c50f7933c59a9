/*
 * Takes a learner through the three speaking Teile of an exam attempt. Text comes from a recording
 * or from typing; both ways meet in review(), which holds the transcript until confirmSend()
 * releases it to runSend(). The sent marks decide which Teile are closed and which comes next.
 * Recording, stopping and sending run as detached coroutines, with flags that shut out conflicting
 * actions. Since the page may be destroyed during a wait, each coroutine that uses it keeps a
 * QPointer and checks it before touching members again.
 */
#include "features/exam_day/presentation/controllers/exam_day_speaking_page_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "core/utils/with_timeout.h"
#include "features/exam_day/data/local/exam_speaking_sent_marks.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/utils/exam_api_exception.h"
#include "features/exam_day/utils/exam_day_labels.h"
#include "features/speaking/services/speaking_stt_service.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QPointer>

namespace vesk {

namespace {

const QString startUpWork = QStringLiteral("exam-day speaking start-up");
const QString microphoneWork = QStringLiteral("exam-day speaking microphone");
const QString sendWork = QStringLiteral("exam-day speaking send");

// The service stays alive until its start ends, also when the page stopped waiting for it.
QCoro::Task<bool> initializeKept(std::shared_ptr<SpeakingSttService> stt)
{
    co_return co_await stt->initialize();
}

// The parameter holds the service until the microphone is off, even when the page that owned it is
// already gone.
QCoro::Task<void> switchMicrophoneOff(std::shared_ptr<SpeakingSttService> stt)
{
    (void)co_await stt->setMicEnabled(false);
}

} // namespace

ExamDaySpeakingPageController::ExamDaySpeakingPageController(QObject *parent)
    : QObject(parent)
{
}

ExamDaySpeakingPageController::~ExamDaySpeakingPageController()
{
    // Without a completed component there is no service and nothing to switch off.
    if (!m_stt)
        return;
    m_stt->onFinalTranscript = nullptr;
    // The learner left: the microphone goes off now; nobody waits for it.
    runDetached(switchMicrophoneOff(m_stt), microphoneWork, m_stt);
}

ProviderContainer *ExamDaySpeakingPageController::container() const
{
    return m_container ? m_container : appContainer();
}

void ExamDaySpeakingPageController::setAttemptId(const QString &attemptId)
{
    if (m_attemptId == attemptId)
        return;
    m_attemptId = attemptId;
    Q_EMIT attemptIdChanged();
}

void ExamDaySpeakingPageController::componentComplete()
{
    if (m_started)
        return;
    m_started = true;
    // The marks are bound to the attempt id here, once, so the id has to be set before the
    // component completes.
    m_marks = std::make_shared<ExamSpeakingSentMarks>(m_attemptId);
    m_stt = std::make_shared<SpeakingSttService>(timers());
    runDetached(runStartUp(), startUpWork);
}

QCoro::Task<void> ExamDaySpeakingPageController::runStartUp()
{
    const QPointer<ExamDaySpeakingPageController> self(this);
    m_marks->load();
    bool available = false;
    try {
        // The limit ends only the wait. If it passes, speech stays unavailable for this page, even
        // when the service finishes its start later.
        available = co_await withTimeout(initializeKept(m_stt), kSpeechStartLimit, timers());
    } catch (...) {
        // Slow, missing or failing recognition: the learner types instead.
        available = false;
    }
    if (!self)
        co_return;
    m_speechAvailable = available;
    m_ready = true;
    // With all Teile sent there is no first unsent one and 1 is only a filler: teile() does not
    // show a sent Teil as current.
    m_currentTeil = m_marks->firstUnsent().value_or(1);
    Q_EMIT stateChanged();
}

QVariantList ExamDaySpeakingPageController::sentTeile() const
{
    QVariantList list;
    if (m_marks) {
        for (const int teil : m_marks->teile())
            list.append(teil);
    }
    return list;
}

QVariantList ExamDaySpeakingPageController::teile() const
{
    QVariantList list;
    for (const int teil : {1, 2, 3}) {
        const bool sent = isSent(teil);
        // With Teil 1 sent and 2 current, the rows read: 1 sent, 2 current, 3 neither.
        list.append(QVariantMap{{QStringLiteral("number"), teil}, {QStringLiteral("sent"), sent},
            {QStringLiteral("current"), !sent && teil == m_currentTeil}});
    }
    return list;
}

bool ExamDaySpeakingPageController::allSent() const
{
    // False until the marks exist, so a page that is still being built does not count as finished.
    return m_marks && !m_marks->firstUnsent();
}

bool ExamDaySpeakingPageController::isSent(int teil) const
{
    return m_marks && m_marks->contains(teil);
}

void ExamDaySpeakingPageController::selectTeil(int teil)
{
    // The current Teil must not change during a recording or a request, because runSend() reads it
    // only when the sending starts.
    if (!m_ready || teil < 1 || teil > 3 || isSent(teil) || m_sending || m_recording || teil == m_currentTeil)
        return;
    m_currentTeil = teil;
    Q_EMIT stateChanged();
}

void ExamDaySpeakingPageController::startRecording()
{
    if (!m_ready || !m_speechAvailable || m_recording || m_sending || allSent())
        return;
    m_segments.clear();
    const QPointer<ExamDaySpeakingPageController> self(this);
    // Set before the microphone goes on, so that the first piece has somewhere to go. The service
    // can outlive the page, hence the guarded pointer instead of a bare this.
    m_stt->onFinalTranscript = [self](const QString &piece) {
        if (self)
            self->m_segments.append(piece);
    };
    // Raised before the microphone answers, so that a second tap is refused and stopRecording()
    // already works.
    m_recording = true;
    Q_EMIT stateChanged();
    runDetached(runStart(), microphoneWork);
}

QCoro::Task<void> ExamDaySpeakingPageController::runStart()
{
    const QPointer<ExamDaySpeakingPageController> self(this);
    const std::shared_ptr<SpeakingSttService> stt = m_stt;
    try {
        (void)co_await stt->setMicEnabled(true);
    } catch (...) {
        // Nothing listens: the learner may try again.
        if (self && m_recording && !m_stopping) {
            // Reached only when no stop is under way; otherwise runStop() clears the callback and
            // the flags itself, and still reviews what was heard.
            stt->onFinalTranscript = nullptr;
            m_recording = false;
            Q_EMIT stateChanged();
        }
    }
}

void ExamDaySpeakingPageController::stopRecording()
{
    if (!m_recording || m_stopping)
        return;
    // m_recording stays true until the microphone is off, which keeps typing, a new recording and
    // a change of Teil blocked meanwhile.
    m_stopping = true;
    runDetached(runStop(), microphoneWork);
}

QCoro::Task<void> ExamDaySpeakingPageController::runStop()
{
    const QPointer<ExamDaySpeakingPageController> self(this);
    const std::shared_ptr<SpeakingSttService> stt = m_stt;
    try {
        // The last utterance, when it was not delivered yet, reaches the segments here.
        (void)co_await stt->setMicEnabled(false);
    } catch (...) {
        // What was heard until now is reviewed all the same.
    }
    // Removed only after the wait, since the last utterance may still come in during it.
    stt->onFinalTranscript = nullptr;
    if (!self)
        co_return;
    // Both flags fall before the review: confirmSend() refuses while m_recording is set, and a
    // handler of reviewRequested might call it at once.
    m_stopping = false;
    m_recording = false;
    Q_EMIT stateChanged();
    // The pieces "Guten" and "Tag" become "Guten Tag"; no pieces, or only blank ones, give an
    // empty text and with it the no-speech notice.
    review(m_segments.join(QLatin1Char(' ')).trimmed());
}

void ExamDaySpeakingPageController::sendTyped(const QString &text)
{
    // Speech need not be available here: typing is the way left when recognition did not start.
    if (!m_ready || m_sending || m_recording || allSent())
        return;
    review(text.trimmed());
}

void ExamDaySpeakingPageController::review(const QString &transcript)
{
    if (transcript.isEmpty()) {
        VkSnackBar::showInfo(TextKey(QT_TRID_NOOP("examDaySpeakingNoSpeech")));
        return;
    }
    // The learner confirms without seeing the text again; a recorded text cannot be edited.
    m_pendingTranscript = transcript;
    Q_EMIT reviewRequested();
}

void ExamDaySpeakingPageController::confirmSend(bool confirmed)
{
    // Taken out whatever the answer is, so a refused text is dropped and a second confirmation
    // finds nothing to send twice.
    const QString transcript = std::exchange(m_pendingTranscript, QString());
    if (!confirmed || transcript.isEmpty() || m_sending || m_recording)
        return;
    runDetached(runSend(transcript), sendWork);
}

QCoro::Task<void> ExamDaySpeakingPageController::runSend(QString transcript)
{
    const QPointer<ExamDaySpeakingPageController> self(this);
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    // The Teil is fixed now: nothing can make another one current while the request runs.
    const int teil = m_currentTeil;
    // The id, the marks and the repository are held locally, because the request may outlast the
    // page and its members.
    const QString attemptId = m_attemptId;
    const std::shared_ptr<ExamSpeakingSentMarks> marks = m_marks;
    const std::shared_ptr<ExamDayRepository> repository = owner->read(examDayRepositoryProvider);
    m_sending = true;
    Q_EMIT stateChanged();
    std::exception_ptr failure;
    bool alreadySent = false;
    try {
        co_await repository->submitSpeaking(attemptId, teil, transcript);
        // Stored even when the learner has left meanwhile: the server has the Teil.
        marks->mark(teil);
    } catch (const ExamApiException &error) {
        // This refusal means that the server already has the Teil. It is recorded as a failure
        // too, so the result is sorted below by testing this flag before the general error.
        alreadySent = error.is("EXAM_TEIL_ALREADY_EVALUATED");
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        Q_EMIT typedTextSent();
        VkSnackBar::showSuccess(TextKey(QT_TRID_NOOP("examDaySpeakingSentNotice")));
        advance();
    } else if (alreadySent) {
        // Marked before advance(), which asks the marks for the next unsent Teil and would
        // otherwise stay on this one.
        marks->mark(teil);
        VkSnackBar::showInfo(TextKey(QT_TRID_NOOP("examDaySpeakingAlreadySent")));
        advance();
    } else {
        // The Teil stays unsent and current: the learner may try again.
        VkSnackBar::showError(exam_day_labels::error(failure));
    }
    // Cleared after success and failure alike. advance() has signalled while the flag was still
    // set, so the signal that follows is needed to show that sending is over.
    m_sending = false;
    Q_EMIT stateChanged();
}

void ExamDaySpeakingPageController::advance()
{
    // After the last Teil there is no next one: the number stays as it is and allSent() becomes
    // true.
    if (const auto next = m_marks->firstUnsent())
        m_currentTeil = *next;
    Q_EMIT stateChanged();
}

void ExamDaySpeakingPageController::leave()
{
    // Only goes back; switching the microphone off is left to the destructor.
    if (Router *router = rootNavigator().router())
        router->pop();
}

} // namespace vesk
