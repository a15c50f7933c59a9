#pragma once

#include "features/listening/domain/entities/listening_attempt_detail.h"
#include "features/listening/domain/entities/listening_audio_play.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/listening/domain/entities/listening_exercise_types_result.h"
#include "features/listening/domain/entities/listening_submit_payload.h"
#include "features/listening/domain/entities/listening_submit_result.h"
#include "shared/models/exercise_attempt.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// What the check posts to "/api/listening/submit".
struct ListeningAnswerKeyRequest {
    QString teilId;
    QMap<QString, QString> answers; // question id -> answer as given; normalised for the body
    QString attemptId;
    QString contentRevision;
    int durationSeconds = 0;
    int modelltestNumber = 1;
    bool timed = false;
};

// The listening module's access to its content, submissions and attempt history.
class ListeningRepository {
public:
    virtual ~ListeningRepository() = default;

    // The stored Teile list when it holds any (one list serves every model test), else the
    // backend's, stored as received. Local progress and the default duration are laid over it.
    [[nodiscard]] virtual QCoro::Task<ListeningExerciseTypesResult> getExerciseTypes(int modelltestNumber) = 0;
    // Waits for the server's history of each of the Teile that has none stored (a sign-in wiped
    // the device's), so that their progress is the learner's; true when the server was asked.
    [[nodiscard]] virtual QCoro::Task<bool> loadMissingHistories(QStringList) { co_return false; }
    // The stored payload of "<model test>:<Teil id>" unless its audio id is blank, else the
    // backend's, stored. An answer without a body throws StateError "Listening exercise: empty
    // response body".
    [[nodiscard]] virtual QCoro::Task<ListeningExercisePayload> getExercise(QString teilId, int modelltestNumber) = 0;
    // Asks the backend for one play of the audio (each call uses one up). Its URL comes back
    // absolute. Refusals reach the caller as the network layer maps them ("NO_PLAYS_LEFT",
    // "AUDIO_TOKEN_EXPIRED"); an answer without a body throws StateError "Listening audio play:
    // empty response body".
    [[nodiscard]] virtual QCoro::Task<ListeningAudioPlay> playAudio(QString audioId) = 0;
    // Posts the answers through the shared submit routine: a taken id is replaced, a network
    // failure queues the submission and is raised. The result's attemptId is the id used.
    [[nodiscard]] virtual QCoro::Task<ListeningSubmitResult> fetchAnswerKey(ListeningAnswerKeyRequest request) = 0;
    // Upserts the attempt, by its id, into the active bucket's store; posts nothing.
    virtual void saveAttempt(const ListeningSubmitPayload &payload) = 0;
    // The active bucket's attempts with the queued ones laid over, newest first. An empty
    // history waits for the server's sessions; a non-empty one answers at once and refreshes
    // the store in the background.
    [[nodiscard]] virtual QCoro::Task<QList<ExerciseAttempt>> getAttempts(QString teilId) = 0;
    [[nodiscard]] virtual std::optional<ListeningAttemptDetail> getAttemptDetail(
        const QString &teilId, const QString &attemptId)
        = 0;
};

} // namespace vesk
