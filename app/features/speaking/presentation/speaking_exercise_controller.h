#pragma once

#include "core/localization/text_key.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/providers/providers.h"
#include "core/sync/submission_attempt_id.h"
#include "core/utils/clock.h"
#include "features/speaking/domain/entities/speaking_exercise_type.h"
#include "features/speaking/domain/entities/speaking_live.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <memory>
#include <optional>

namespace vesk {

class SpeakingCameraController;
class SpeakingSivraLiveController;

// The timers of the speaking exercise: the system's, unless a test puts its own clock here.
extern const Provider<TimerSource *> speakingExerciseTimerSourceProvider;

// One speaking Teil run the way the exam runs it: the task during the reading time (timed: the
// Teil's preparation seconds, at least 60, else 300), a 3-2-1, then the speaking phase over the
// examiner's live session with its timer (timed: it ends by itself after the preparation seconds)
// and the camera request, and on finishing the learner's turns go to the evaluation; the result
// is announced and the page closes. A live session that cannot start closes the page with its
// text (on the desktop always: the examiner's live audio is web-only). View-only shows the task
// and starts nothing.
class SpeakingExerciseController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString teilId READ teilId WRITE setTeilId NOTIFY inputsChanged)
    Q_PROPERTY(bool viewOnly READ viewOnly WRITE setViewOnly NOTIFY inputsChanged)
    // The mode chosen on the configuration page (training when none was chosen).
    Q_PROPERTY(bool timed READ timed NOTIFY inputsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY teilChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY teilChanged)
    // The list came but has no Teil of this id.
    Q_PROPERTY(bool notFound READ notFound NOTIFY teilChanged)
    Q_PROPERTY(QString topicTitle READ topicTitle NOTIFY teilChanged)
    Q_PROPERTY(QString topicDescription READ topicDescription NOTIFY teilChanged)
    Q_PROPERTY(QStringList topicPoints READ topicPoints NOTIFY teilChanged)
    Q_PROPERTY(QString picturePath READ picturePath NOTIFY teilChanged)

    Q_PROPERTY(bool speaking READ speaking NOTIFY stateChanged)
    // "reading" during the timed reading time, "countdown" during the 3-2-1, else "".
    Q_PROPERTY(QString prepStage READ prepStage NOTIFY stateChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY stateChanged)
    // Timed: the reading time left while it runs, else the Teil's preparation time (mm:ss).
    Q_PROPERTY(QString prepClock READ prepClock NOTIFY stateChanged)
    Q_PROPERTY(QString elapsedClock READ elapsedClock NOTIFY stateChanged)
    Q_PROPERTY(int speakingLimitSeconds READ speakingLimitSeconds NOTIFY stateChanged)
    Q_PROPERTY(bool autoFinish READ autoFinish NOTIFY stateChanged)
    Q_PROPERTY(bool finishing READ finishing NOTIFY stateChanged)
    Q_PROPERTY(bool liveStarted READ liveStarted NOTIFY stateChanged)
    Q_PROPERTY(bool liveStarting READ liveStarting NOTIFY stateChanged)
    // The microphone as the call view shows it: open only in a running session.
    Q_PROPERTY(bool micShownOn READ micShownOn NOTIFY stateChanged)
    // An empty transcript stopped the speaking phase: the learner may speak again.
    Q_PROPERTY(bool canSpeakAgain READ canSpeakAgain NOTIFY stateChanged)
    // The conversation as maps with `id`, `fromExaminer` and `text`.
    Q_PROPERTY(QVariantList thread READ thread NOTIFY threadChanged)

    Q_PROPERTY(bool cameraOn READ cameraOn NOTIFY cameraChanged)
    Q_PROPERTY(QObject *cameraController READ cameraControllerObject NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraDialogOpen READ cameraDialogOpen NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraDialogBusy READ cameraDialogBusy NOTIFY cameraChanged)
    // The text id of the dialog's last failure, "" when none.
    Q_PROPERTY(QString cameraDialogError READ cameraDialogError NOTIFY cameraChanged)

public:
    explicit SpeakingExerciseController(QObject *parent = nullptr);
    ~SpeakingExerciseController() override;

    [[nodiscard]] const QString &teilId() const { return m_teilId; }
    void setTeilId(const QString &teilId);
    [[nodiscard]] bool viewOnly() const { return m_viewOnly; }
    void setViewOnly(bool viewOnly);
    [[nodiscard]] bool timed() const { return m_timed; }

    [[nodiscard]] bool loading() const { return !m_teile && !m_failed; }
    [[nodiscard]] bool failed() const { return !m_teile && m_failed; }
    [[nodiscard]] bool notFound() const { return m_teile && !m_teil; }
    [[nodiscard]] QString topicTitle() const;
    [[nodiscard]] QString topicDescription() const;
    [[nodiscard]] QStringList topicPoints() const;
    [[nodiscard]] QString picturePath() const;

    [[nodiscard]] bool speaking() const { return m_speaking; }
    [[nodiscard]] const QString &prepStage() const { return m_prepStage; }
    [[nodiscard]] int countdown() const { return m_countdown; }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] int elapsedSeconds() const { return m_elapsedSeconds; }
    [[nodiscard]] QString prepClock() const;
    [[nodiscard]] QString elapsedClock() const;
    [[nodiscard]] int speakingLimitSeconds() const { return m_speakingLimitSeconds; }
    [[nodiscard]] bool autoFinish() const { return m_autoFinish; }
    [[nodiscard]] bool finishing() const { return m_finishing; }
    [[nodiscard]] bool liveStarted() const { return m_liveStarted; }
    [[nodiscard]] bool liveStarting() const { return m_liveStarting; }
    [[nodiscard]] bool micShownOn() const { return m_liveStarted && m_micOn && !m_liveStarting; }
    [[nodiscard]] bool canSpeakAgain() const { return m_canSpeakAgain; }
    [[nodiscard]] QVariantList thread() const;

    [[nodiscard]] bool cameraOn() const { return m_cameraOn; }
    [[nodiscard]] QObject *cameraControllerObject() const;
    [[nodiscard]] bool cameraDialogOpen() const { return m_cameraDialogOpen; }
    [[nodiscard]] bool cameraDialogBusy() const { return m_cameraDialogBusy; }
    [[nodiscard]] const QString &cameraDialogError() const { return m_cameraDialogError; }

    // Tests: another container (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }

    // The text a failed live start shows: the examiner's refusals and the platform's own texts
    // by their key, a failed request as a failed start, anything else as a network error.
    [[nodiscard]] static TextKey liveStartFailureText(const std::exception_ptr &failure);
    // Whole minutes (at least two digits), a colon, then the seconds in two digits.
    [[nodiscard]] static QString minutesAndSeconds(int seconds);

    // The reading time's "I'm ready".
    Q_INVOKABLE void markReady();
    // The finish button; the automatic end calls it too.
    Q_INVOKABLE void finish();
    // The call view's leave control: ends the live session, evaluates nothing, closes the page.
    Q_INVOKABLE void quit();
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void toggleCamera();
    Q_INVOKABLE void cancelCameraDialog();
    Q_INVOKABLE void activateCamera();
    // After an empty transcript: a new speaking phase with a new session.
    Q_INVOKABLE void speakAgain();
    // The app bar's back arrow.
    Q_INVOKABLE void back();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void teilChanged();
    void stateChanged();
    void threadChanged();
    void cameraChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    [[nodiscard]] TimerSource &timers() const;
    [[nodiscard]] int teilNumber() const;
    void teileArrived(const AsyncValue<QList<SpeakingExerciseType>> &value);
    // What the page does after it was built with a new state, on the next turn of the loop.
    void scheduleAfterBuild();
    void afterBuild();
    void startReadingPhase(int seconds);
    void readingTick();
    void afterPreparation();
    void countdownTick();
    void enterSpeaking();
    void startSpeakingTimer();
    void speakingTick();
    void setThread(const QList<SpeakingSivraThreadMessage> &messages);
    void listenTo(const std::shared_ptr<SpeakingSivraLiveController> &controller);
    void dropThreadListener();
    void closePage();

    [[nodiscard]] QCoro::Task<void> startLiveSession();
    [[nodiscard]] QCoro::Task<void> leaveAfterFailure(TextKey text);
    [[nodiscard]] QCoro::Task<void> runFinish();
    [[nodiscard]] QCoro::Task<void> runQuit();
    [[nodiscard]] QCoro::Task<void> runToggleMic();
    [[nodiscard]] QCoro::Task<void> stopCamera();
    [[nodiscard]] QCoro::Task<bool> startCamera();
    [[nodiscard]] QCoro::Task<void> runToggleCamera();
    [[nodiscard]] QCoro::Task<void> runActivateCamera();
    [[nodiscard]] QCoro::Task<void> stopLive();

    QString m_teilId;
    bool m_viewOnly = false;
    bool m_timed = false;
    std::optional<QList<SpeakingExerciseType>> m_teile;
    std::optional<SpeakingExerciseType> m_teil;
    bool m_failed = false;

    bool m_speaking = false;
    int m_countdown = 0;
    int m_elapsedSeconds = 0;
    bool m_finishing = false;
    bool m_readingAutoStarted = false;
    QString m_prepStage;
    bool m_ready = false;
    TimerHandle m_timer;
    TimerHandle m_afterBuild;
    bool m_afterBuildScheduled = false;
    int m_speakingLimitSeconds = 0;
    bool m_autoFinish = false;
    bool m_canSpeakAgain = false;

    std::shared_ptr<SpeakingSivraLiveController> m_liveController;
    QMetaObject::Connection m_threadConnection;
    bool m_liveStarted = false;
    bool m_liveStarting = false;
    // Grows with every stop this page asks for, so a start that completes after one stops again.
    int m_liveStops = 0;
    bool m_micOn = true;
    QList<SpeakingSivraThreadMessage> m_thread;

    std::shared_ptr<SpeakingCameraController> m_camera;
    bool m_cameraOn = false;
    bool m_cameraDialogShown = false;
    bool m_cameraDialogDismissed = false;
    bool m_cameraDialogOpen = false;
    bool m_cameraDialogBusy = false;
    QString m_cameraDialogError;

    // The evaluation of one transcript keeps its attempt while that attempt waits in the queue.
    SubmissionAttemptId m_attemptId;
    QString m_attemptTranscript;

    ProviderContainer *m_container = nullptr;
    std::optional<ProviderSubscription> m_teileSubscription;
    bool m_completed = false;
};

} // namespace vesk
