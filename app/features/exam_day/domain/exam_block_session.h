#pragma once

#include "core/utils/clock.h"
#include "features/exam_day/data/local/exam_answers_local_storage.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/utils/exam_server_clock.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace vesk {

enum class ExamBlockPhase { Loading, Ready, Submitting, Submitted, Error };
// What the save strip shows.
enum class ExamSaveState { Saved, Pending, Saving };

// One timed block of an attempt, for as long as its page lives: starts the block and loads its
// paper, keeps the answers (a device copy after every change, a server save 5 s after the last
// change but never more than 15 s after the first unsaved one, at once in the block's last
// seconds), counts the time left on the server's clock and submits. Every change is announced
// with changed(), except after dispose().
class ExamBlockSession : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds autosaveDelay{5000};
    // Typing without a pause still saves this often.
    static constexpr std::chrono::milliseconds autosaveMaxWait{15000};
    // So close to the deadline (plus the last answer's travel time) every change is saved at once.
    static constexpr std::chrono::milliseconds finalStretch{10000};
    // The automatic submission leaves this long (plus the travel time) before the deadline, so that
    // it arrives in time and the server grades the answers it carries.
    static constexpr std::chrono::milliseconds submitLead{1000};

    ExamBlockSession(QString attemptId, ExamBlockId block, std::shared_ptr<ExamDayRepository> repository,
        std::shared_ptr<ExamAnswersLocalStorage> answersStore, Clock &clock, TimerSource &timers,
        QObject *parent = nullptr);
    ExamBlockSession(QString attemptId, ExamBlockId block, std::shared_ptr<ExamDayRepository> repository,
        std::shared_ptr<ExamAnswersLocalStorage> answersStore, QObject *parent = nullptr);
    ~ExamBlockSession() override;

    // Starts the block on the server and loads its paper; never fails: a failure ends in Error.
    [[nodiscard]] QCoro::Task<void> load();
    // The fields of a question; empty when it has none.
    [[nodiscard]] QJsonObject answersFor(const QString &questionKey) const;
    // Only while Ready and the block takes answers. An empty value removes the field; a value
    // that changes nothing does nothing.
    void setAnswer(const QString &questionKey, const QString &field, const QString &value);
    // Saves now when there are changes to save (the autosave, the page going to the background
    // or closing).
    void flush();
    // Only from Ready or Error; else the result as it stands. Nothing when the submission failed.
    [[nodiscard]] QCoro::Task<std::optional<ExamBlockSubmitResult>> submit();
    void dispose();
    // The learner's session has ended, or its end has begun: the block asks the server nothing
    // more (no save, not even one left to a save still on its way, no submission). Its answers
    // stay on the device (kept through the logout wipe) for the block's next opening.
    void leaveSession();
    // leaveSession() for every block session alive: the exam day's part of a session's end.
    static void leaveSessionAll();
    // leaveSession() was called.
    [[nodiscard]] bool hasLeftSession() const { return m_tail->sessionLeft; }

    [[nodiscard]] const QString &attemptId() const { return m_attemptId; }
    [[nodiscard]] ExamBlockId block() const { return m_block; }
    [[nodiscard]] ExamBlockPhase phase() const { return m_phase; }
    [[nodiscard]] const std::optional<ExamBlockContent> &content() const { return m_content; }
    [[nodiscard]] const std::optional<ExamServerClock> &serverClock() const { return m_serverClock; }
    [[nodiscard]] std::exception_ptr error() const { return m_error; }
    [[nodiscard]] const std::optional<ExamBlockSubmitResult> &result() const { return m_result; }
    [[nodiscard]] const ExamAnswers &answers() const { return m_answers; }
    [[nodiscard]] bool isPending() const { return m_pending; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] ExamSaveState saveState() const;
    // The last save failed for want of the server (not a refusal): the changes wait on the device.
    [[nodiscard]] bool isOffline() const { return m_offline; }
    // The last submission was late while changes were still only on the device: they were not graded.
    [[nodiscard]] bool leftUnsentAnswers() const { return m_leftUnsent; }
    // How long the last answer of the server took to come (device time, from the request's start).
    [[nodiscard]] std::chrono::milliseconds travel() const { return m_travel; }

    // Time left on the server's clock; zero before the paper loads, after the deadline and once
    // the server refused a save as expired or submitted.
    [[nodiscard]] std::chrono::milliseconds remaining() const;
    // Locked by the server, or no time left once the paper is there.
    [[nodiscard]] bool isExpired() const;
    // Time for the automatic submission: within the submit lead (and the travel time) of the deadline.
    [[nodiscard]] bool isSubmissionDue() const;
    // How long until the submission is due; zero once it is, or before the paper loads.
    [[nodiscard]] std::chrono::milliseconds untilSubmissionDue() const;
    // Ready and not expired: the bodies take answers.
    [[nodiscard]] bool takesAnswers() const;
    // Field values given, blank texts not counted.
    [[nodiscard]] int answeredCount() const;
    // Words of the Schreiben text.
    [[nodiscard]] int writtenWords() const;

Q_SIGNALS:
    void changed();

private:
    // What a save still on its way when the page closed sends after it: the changes made meanwhile,
    // while the block is still open (device time).
    struct SaveTail {
        std::optional<ExamAnswers> next;
        QDateTime closesAt;
        bool sessionLeft = false; // the learner's session ended: nothing more goes out
    };

    [[nodiscard]] QCoro::Task<void> save(ExamAnswers snapshot);
    void announce();
    void restartAutosave();
    // After a failed save: again in 5 s, whatever comes meanwhile (no faster near the deadline).
    void scheduleRetry();
    [[nodiscard]] bool inFinalStretch() const;
    void markUnsaved();
    // The device copy is written once per pass of the event loop, not at every keystroke.
    void scheduleDeviceWrite();
    void writeDeviceCopy();
    void handOverToSave();
    // The answers with the fields the learner cleared written as "": the device copy keeps them
    // cleared, so that a reload's merge cannot bring back a text the server still has.
    [[nodiscard]] ExamAnswers deviceCopy() const;

    QString m_attemptId;
    ExamBlockId m_block;
    std::shared_ptr<ExamDayRepository> m_repository;
    std::shared_ptr<ExamAnswersLocalStorage> m_answersStore;
    Clock &m_clock;
    TimerSource &m_timers;

    ExamBlockPhase m_phase = ExamBlockPhase::Loading;
    std::optional<ExamBlockContent> m_content;
    std::optional<ExamServerClock> m_serverClock;
    std::exception_ptr m_error;
    std::optional<ExamBlockSubmitResult> m_result;
    ExamAnswers m_answers;
    QMap<QString, QSet<QString>> m_cleared; // question key to the fields cleared on the device
    bool m_pending = false;
    bool m_saving = false;
    bool m_locked = false;
    bool m_disposed = false;
    bool m_offline = false;
    bool m_retryScheduled = false;
    bool m_leftUnsent = false;
    bool m_deviceWriteQueued = false;
    qint64 m_firstUnsavedAt = -1; // monotonic ms of the first change not yet sent
    std::chrono::milliseconds m_travel{0};
    std::shared_ptr<SaveTail> m_tail = std::make_shared<SaveTail>();
    TimerHandle m_autosave;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
