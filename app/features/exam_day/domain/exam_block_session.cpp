#include "features/exam_day/domain/exam_block_session.h"

#include "core/utils/run_detached.h"
#include "features/exam_day/utils/exam_api_exception.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <utility>

namespace vesk {

namespace {

const QString saveTask = QStringLiteral("exam-day answers save");

// The block sessions alive, for the end of the learner's session.
QList<QPointer<ExamBlockSession>> &liveSessions()
{
    static QList<QPointer<ExamBlockSession>> sessions;
    return sessions;
}

bool isBlank(const QJsonValue &value)
{
    return value.isString() && value.toString().trimmed().isEmpty();
}

// The answers a map gives: a field set to "" and a question without fields give none (a cleared
// field is sent as absent, and a server may keep or drop a question left empty).
ExamAnswers givenAnswers(const ExamAnswers &answers)
{
    ExamAnswers given;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        QJsonObject fields;
        for (auto field = it->constBegin(); field != it->constEnd(); ++field) {
            if (field.value() != QJsonValue(QString()))
                fields.insert(field.key(), field.value());
        }
        if (!fields.isEmpty())
            given.insert(it.key(), fields);
    }
    return given;
}

} // namespace

ExamBlockSession::ExamBlockSession(QString attemptId, ExamBlockId block, std::shared_ptr<ExamDayRepository> repository,
    std::shared_ptr<ExamAnswersLocalStorage> answersStore, Clock &clock, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_attemptId(std::move(attemptId))
    , m_block(block)
    , m_repository(std::move(repository))
    , m_answersStore(std::move(answersStore))
    , m_clock(clock)
    , m_timers(timers)
{
    liveSessions().append(this);
}

ExamBlockSession::ExamBlockSession(QString attemptId, ExamBlockId block, std::shared_ptr<ExamDayRepository> repository,
    std::shared_ptr<ExamAnswersLocalStorage> answersStore, QObject *parent)
    : ExamBlockSession(std::move(attemptId), block, std::move(repository), std::move(answersStore), systemClock(),
        systemTimers(), parent)
{
}

ExamBlockSession::~ExamBlockSession()
{
    dispose();
    *m_alive = false;
    liveSessions().removeAll(this);
}

void ExamBlockSession::announce()
{
    if (!m_disposed)
        Q_EMIT changed();
}

QCoro::Task<void> ExamBlockSession::load()
{
    m_phase = ExamBlockPhase::Loading;
    m_error = nullptr;
    announce();

    const auto alive = m_alive;
    const auto repository = m_repository;
    const QString attemptId = m_attemptId;
    const ExamBlockId block = m_block;
    Clock &clock = m_clock;
    std::optional<ExamBlockContent> content;
    std::exception_ptr failure;
    qint64 travelMs = 0;
    try {
        // Sent at every load: the server keeps a running block's deadline.
        (void)co_await repository->startBlock(attemptId, block);
        const qint64 askedAt = clock.monotonicMs();
        content = co_await repository->getBlock(attemptId, block);
        travelMs = clock.monotonicMs() - askedAt;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;

    try {
        if (failure)
            std::rethrow_exception(failure);
        m_content = content;
        m_serverClock = ExamServerClock::fromServerNow(content->serverNow, m_clock.nowUtc());
        m_travel = std::chrono::milliseconds(travelMs);
        m_answers = content->savedAnswers;
        m_cleared.clear();
        bool unsaved = false;
        if (const auto device = m_answersStore->read(attemptId, examBlockWireId(block))) {
            // The device copy wins field by field; what only the server has stays.
            for (auto it = device->cbegin(); it != device->cend(); ++it) {
                QJsonObject merged = m_answers.value(it.key());
                for (auto field = it->constBegin(); field != it->constEnd(); ++field) {
                    if (field.value() == QJsonValue(QString())) {
                        merged.remove(field.key());
                        m_cleared[it.key()].insert(field.key());
                    } else {
                        merged.insert(field.key(), field.value());
                    }
                }
                m_answers.insert(it.key(), merged);
            }
            // Sent only when it differs from what the server holds: a copy the server already has
            // (its last save went through) would be refused once the block closed, and the strip
            // would then call the answers this device's alone.
            unsaved = givenAnswers(m_answers) != givenAnswers(content->savedAnswers);
        }
        m_phase = ExamBlockPhase::Ready;
        if (unsaved) {
            markUnsaved();
            restartAutosave();
        }
    } catch (...) {
        m_error = std::current_exception();
        m_phase = ExamBlockPhase::Error;
    }
    announce();
}

QJsonObject ExamBlockSession::answersFor(const QString &questionKey) const
{
    return m_answers.value(questionKey);
}

void ExamBlockSession::setAnswer(const QString &questionKey, const QString &field, const QString &value)
{
    if (!takesAnswers())
        return;
    const QJsonObject current = m_answers.value(questionKey);
    const bool unchanged = value.isEmpty() ? m_answers.contains(questionKey) && !current.contains(field)
                                           : current.value(field) == QJsonValue(value);
    if (unchanged)
        return;
    // Built afresh: an object copied and changed in place keeps every text it replaced in its
    // buffer, so a long text written key by key would cost more at every key.
    QJsonObject fields;
    for (auto it = current.constBegin(); it != current.constEnd(); ++it) {
        if (it.key() != field)
            fields.insert(it.key(), it.value());
    }
    if (value.isEmpty()) {
        m_cleared[questionKey].insert(field);
    } else {
        fields.insert(field, value);
        if (auto it = m_cleared.find(questionKey); it != m_cleared.end()) {
            it->remove(field);
            if (it->isEmpty())
                m_cleared.erase(it);
        }
    }
    m_answers.insert(questionKey, fields);
    markUnsaved();
    scheduleDeviceWrite();
    restartAutosave();
    announce();
}

void ExamBlockSession::markUnsaved()
{
    if (!m_pending)
        m_firstUnsavedAt = m_clock.monotonicMs();
    m_pending = true;
}

ExamAnswers ExamBlockSession::deviceCopy() const
{
    ExamAnswers copy = m_answers;
    for (auto it = m_cleared.cbegin(); it != m_cleared.cend(); ++it) {
        QJsonObject fields = copy.value(it.key());
        for (const QString &field : *it) {
            if (!fields.contains(field))
                fields.insert(field, QString());
        }
        copy.insert(it.key(), fields);
    }
    return copy;
}

void ExamBlockSession::scheduleDeviceWrite()
{
    if (m_deviceWriteQueued)
        return;
    m_deviceWriteQueued = true;
    // Queued behind the keystroke that asked for it: written before the loop handles anything
    // else, and once for a burst of changes.
    QMetaObject::invokeMethod(
        this, [this] { writeDeviceCopy(); }, Qt::QueuedConnection);
}

void ExamBlockSession::writeDeviceCopy()
{
    if (!m_deviceWriteQueued)
        return;
    m_deviceWriteQueued = false;
    try {
        m_answersStore->write(m_attemptId, examBlockWireId(m_block), deviceCopy());
    } catch (const std::exception &error) {
        // Not reported: the server copy is still saved, and the next change writes again.
        qWarning().noquote() << "Exam day: the device copy of the answers was not written:" << error.what();
    }
}

bool ExamBlockSession::inFinalStretch() const
{
    return m_content && m_serverClock && remaining() <= finalStretch + m_travel;
}

void ExamBlockSession::scheduleRetry()
{
    m_autosave.cancel();
    if (m_disposed || m_locked || m_tail->sessionLeft)
        return;
    m_retryScheduled = true;
    m_autosave = m_timers.singleShot(autosaveDelay, [this] { flush(); });
}

void ExamBlockSession::restartAutosave()
{
    // A failed save's retry is already coming: changes do not bring it forward.
    if (m_retryScheduled)
        return;
    m_autosave.cancel();
    if (m_disposed || m_locked || m_tail->sessionLeft)
        return;
    std::chrono::milliseconds delay = autosaveDelay;
    if (m_firstUnsavedAt >= 0) {
        const std::chrono::milliseconds waited(m_clock.monotonicMs() - m_firstUnsavedAt);
        delay = std::min(delay, std::max(std::chrono::milliseconds(0), autosaveMaxWait - waited));
    }
    if (inFinalStretch())
        delay = std::chrono::milliseconds(0);
    if (delay <= std::chrono::milliseconds(0)) {
        // A save on its way sends this change when it ends.
        flush();
        return;
    }
    m_autosave = m_timers.singleShot(delay, [this] { flush(); });
}

void ExamBlockSession::flush()
{
    m_autosave.cancel();
    m_retryScheduled = false;
    // Locked: the server takes no more answers for this block.
    if (!m_pending || m_saving || m_locked || m_tail->sessionLeft || m_phase != ExamBlockPhase::Ready)
        return;
    m_saving = true;
    m_pending = false;
    m_firstUnsavedAt = -1;
    announce();
    runDetached(save(m_answers), saveTask, m_repository);
}

QCoro::Task<void> ExamBlockSession::save(ExamAnswers snapshot)
{
    const auto alive = m_alive;
    const auto repository = m_repository;
    const auto tail = m_tail;
    const QString attemptId = m_attemptId;
    const ExamBlockId block = m_block;
    Clock &clock = m_clock;
    for (;;) {
        const qint64 sentAt = clock.monotonicMs();
        bool locked = false;
        bool failed = false;
        try {
            co_await repository->saveAnswers(attemptId, block, std::move(snapshot));
        } catch (const ExamApiException &error) {
            locked = error.is("BLOCK_EXPIRED") || error.isAlreadySubmitted();
            failed = !locked;
        } catch (const std::exception &) {
            failed = true;
        }
        if (*alive && !m_disposed) {
            if (locked) {
                // What this save carried stays on the device alone.
                m_locked = true;
                m_pending = true;
            } else if (failed) {
                markUnsaved();
                m_offline = true;
            } else {
                m_travel = std::chrono::milliseconds(clock.monotonicMs() - sentAt);
                m_offline = false;
            }
            m_saving = false;
            announce();
            if (failed)
                scheduleRetry();
            else if (m_pending && !m_locked)
                restartAutosave();
            co_return;
        }
        // The page closed while this save was on its way: the changes made meanwhile go out now,
        // while the block is open. A failure is not retried without the page: the device copy
        // keeps the answers for the block's next opening.
        if (locked || failed || tail->sessionLeft || !tail->next || clock.nowUtc() >= tail->closesAt)
            co_return;
        snapshot = *std::exchange(tail->next, std::nullopt);
    }
}

void ExamBlockSession::handOverToSave()
{
    if (!m_saving || !m_pending || m_locked || !m_content || !m_serverClock)
        return;
    m_tail->next = m_answers;
    m_tail->closesAt = m_content->deadlineAt.addMSecs(-(m_serverClock->offset + m_travel).count());
}

QCoro::Task<std::optional<ExamBlockSubmitResult>> ExamBlockSession::submit()
{
    if ((m_phase != ExamBlockPhase::Ready && m_phase != ExamBlockPhase::Error) || m_tail->sessionLeft)
        co_return std::as_const(m_result);
    m_autosave.cancel();
    m_phase = ExamBlockPhase::Submitting;
    m_error = nullptr;
    announce();

    const auto alive = m_alive;
    const auto repository = m_repository;
    const auto answersStore = m_answersStore;
    const QString attemptId = m_attemptId;
    const ExamBlockId block = m_block;
    std::optional<ExamBlockSubmitResult> result;
    std::exception_ptr failure;
    try {
        result = co_await repository->submitBlock(attemptId, block, m_answers);
    } catch (const ExamApiException &error) {
        if (error.isAlreadySubmitted())
            result = ExamBlockSubmitResult{block, {}, std::nullopt, false};
        else
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }

    if (result) {
        // Submitted: the device copy has done its work, whether or not the page is still there.
        if (*alive)
            m_deviceWriteQueued = false;
        try {
            answersStore->clear(attemptId, examBlockWireId(block));
        } catch (const std::exception &error) {
            qWarning().noquote() << "Exam day: the device copy of the answers was not removed:" << error.what();
        }
    }
    if (!*alive)
        co_return result;
    if (!result) {
        m_error = failure;
        m_phase = ExamBlockPhase::Ready;
        announce();
        co_return std::nullopt;
    }
    m_result = result;
    if (result->late) {
        // The server graded what it had saved in time; what was only here was not.
        m_leftUnsent = m_pending || m_saving;
    } else {
        // Graded as sent: everything answered went with it.
        m_pending = false;
        m_offline = false;
    }
    m_phase = ExamBlockPhase::Submitted;
    announce();
    co_return std::as_const(m_result);
}

void ExamBlockSession::leaveSession()
{
    m_tail->sessionLeft = true;
    m_tail->next.reset();
    m_autosave.cancel();
    m_retryScheduled = false;
    writeDeviceCopy();
    // What runs with the block (the Hören recordings) stops with it.
    announce();
}

void ExamBlockSession::leaveSessionAll()
{
    for (const QPointer<ExamBlockSession> &session : QList(liveSessions())) {
        if (session)
            session->leaveSession();
    }
}

void ExamBlockSession::dispose()
{
    if (m_disposed)
        return;
    handOverToSave();
    writeDeviceCopy();
    m_disposed = true;
    m_autosave.cancel();
}

ExamSaveState ExamBlockSession::saveState() const
{
    if (m_saving)
        return ExamSaveState::Saving;
    return m_pending ? ExamSaveState::Pending : ExamSaveState::Saved;
}

std::chrono::milliseconds ExamBlockSession::remaining() const
{
    // Locked: the server closed the block, whatever time the device's estimate still shows.
    if (!m_content || !m_serverClock || m_locked)
        return std::chrono::milliseconds(0);
    return m_serverClock->remaining(m_content->deadlineAt, m_clock.nowUtc());
}

bool ExamBlockSession::isExpired() const
{
    if (m_locked)
        return true;
    if (!m_content)
        return false;
    return remaining() == std::chrono::milliseconds(0);
}

bool ExamBlockSession::isSubmissionDue() const
{
    return m_content && m_serverClock && untilSubmissionDue() == std::chrono::milliseconds(0);
}

std::chrono::milliseconds ExamBlockSession::untilSubmissionDue() const
{
    return std::max(std::chrono::milliseconds(0), remaining() - submitLead - m_travel);
}

bool ExamBlockSession::takesAnswers() const
{
    return m_phase == ExamBlockPhase::Ready && !isExpired();
}

int ExamBlockSession::answeredCount() const
{
    int count = 0;
    for (const auto &fields : m_answers) {
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            if (!it.value().isNull() && !it.value().isUndefined() && !isBlank(it.value()))
                ++count;
        }
    }
    return count;
}

int ExamBlockSession::writtenWords() const
{
    const QJsonValue text = m_answers.value(QStringLiteral("SCHREIBEN_1")).value(QStringLiteral("text"));
    if (!text.isString())
        return 0;
    const QString trimmed = text.toString().trimmed();
    if (trimmed.isEmpty())
        return 0;
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return static_cast<int>(trimmed.split(whiteSpace).size());
}

} // namespace vesk
