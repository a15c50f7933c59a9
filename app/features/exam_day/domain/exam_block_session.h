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
// paper, keeps the answers (a device copy at every change, a server save 5 s after the last
// change), counts the time left on the server's clock and submits. Every change is announced
// with changed(), except after dispose().
class ExamBlockSession : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds autosaveDelay{5000};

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
    // Only while Ready. An empty value removes the field.
    void setAnswer(const QString &questionKey, const QString &field, const QString &value);
    // Saves now when there are changes to save (the autosave, the page going to the background
    // or closing).
    void flush();
    // Only from Ready or Error; else the result as it stands. Nothing when the submission failed.
    [[nodiscard]] QCoro::Task<std::optional<ExamBlockSubmitResult>> submit();
    void dispose();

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

    // Time left on the server's clock; zero before the paper loads and after the deadline.
    [[nodiscard]] std::chrono::milliseconds remaining() const;
    // Locked by the server, or no time left once the paper is there.
    [[nodiscard]] bool isExpired() const;
    // Field values given, blank texts not counted.
    [[nodiscard]] int answeredCount() const;
    // Words of the Schreiben text.
    [[nodiscard]] int writtenWords() const;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QCoro::Task<void> save(ExamAnswers snapshot);
    void announce();
    void restartAutosave();
    void writeDeviceCopy();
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
    TimerHandle m_autosave;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
