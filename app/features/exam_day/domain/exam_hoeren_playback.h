#pragma once

#include "core/utils/clock.h"
#include "features/exam_day/domain/audio_exam_output.h"
#include "features/exam_day/domain/entities/exam_block.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vesk {

enum class ExamHoerenStage { Waiting, Requesting, Playing, Blocked, Failed, Finished };

// The recordings of the Hören block under exam rules: every Teil once, in order, after a lead-in
// of 10 s and with a pause of 20 s after each Teil that played to its end; no pause, seek or
// replay. The server grants each play (or answers "NO_PLAYS_LEFT": the Teil counts as heard
// and the next follows at once). A refused grant stops in Failed until retry(); a recording the
// player cannot start stops in Blocked until resume() plays the same URL again. A Teil ends only at
// the end of its own recording: the player's reports of any other source are dropped. Every
// change is announced with changed(), except after dispose().
class ExamHoerenPlayback : public QObject {
    Q_OBJECT

public:
    using RequestPlay = std::function<QCoro::Task<ExamAudioPlay>(QString audioId)>;

    static constexpr std::chrono::seconds leadIn{10};
    static constexpr std::chrono::seconds gap{20};

    ExamHoerenPlayback(std::shared_ptr<AudioExamOutput> output, RequestPlay requestPlay, QList<ExamListeningTeil> teile,
        TimerSource &timers, QObject *parent = nullptr);
    ExamHoerenPlayback(std::shared_ptr<AudioExamOutput> output, RequestPlay requestPlay, QList<ExamListeningTeil> teile,
        QObject *parent = nullptr);
    ~ExamHoerenPlayback() override;

    // Once; nothing for an empty list of Teile.
    void start();
    // Only in Failed: asks again for the current Teil.
    void retry();
    // Only in Blocked: plays the granted URL again, without asking the server.
    void resume();
    // The block is over (handed in, time up, closed by the server, left with the learner's
    // session): the sound stops at once and the sequence ends where it stands, in Finished. The
    // countdown ends with it, no further Teil starts, and a grant still on its way is not played.
    // A Teil cut off counts as heard: its play is spent.
    void end();
    void dispose();

    [[nodiscard]] bool hasHeard(int index) const { return m_heard.contains(index); }
    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] bool hasEnded() const { return m_ended; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] ExamHoerenStage stage() const { return m_stage; }
    // Whole seconds before the current Teil's play request.
    [[nodiscard]] int countdown() const { return m_countdown; }
    [[nodiscard]] qint64 positionMs() const { return m_positionMs; }
    [[nodiscard]] qint64 durationMs() const { return m_durationMs; }
    [[nodiscard]] const std::optional<QString> &currentUrl() const { return m_currentUrl; }
    [[nodiscard]] const QList<ExamListeningTeil> &teile() const { return m_teile; }

Q_SIGNALS:
    void changed();

private:
    void schedule(int index, std::chrono::seconds delay);
    void request(int index);
    [[nodiscard]] QCoro::Task<void> requestGrant(int index);
    void playUrl(const QString &url);
    [[nodiscard]] QCoro::Task<void> playOnOutput(QString url, quint64 generation);
    void moveOn(int from, bool withGap);
    void onStatus(const platform::AudioPlaybackStatus &status);
    void announce();

    std::shared_ptr<AudioExamOutput> m_output;
    RequestPlay m_requestPlay;
    QList<ExamListeningTeil> m_teile;
    TimerSource &m_timers;

    bool m_started = false;
    int m_index = 0;
    ExamHoerenStage m_stage = ExamHoerenStage::Waiting;
    int m_countdown = 0;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    std::optional<QString> m_currentUrl;
    QSet<int> m_heard;
    TimerHandle m_countdownTimer;
    int m_subscription = 0;
    quint64 m_playGeneration = 0;
    bool m_disposed = false;
    bool m_ended = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
