#pragma once

#include "core/storage/attempts_store_base.h"

#include <QJsonArray>
#include <QStringList>

#include <optional>

namespace vesk {

// What the reading and Sprachbausteine attempt stores share: attempts kept with the learner's
// answers, correction rows, counts and timed flag. The two differ only in the name of their
// total ("totalQuestions", "totalGaps") and in the record types they give.
class CorrectedAttemptsStoreBase : public AttemptsStoreBase {
public:
    // What replaceAttempts would store, worked out now and stored by writePrepared.
    [[nodiscard]] PreparedWrite prepareReplace(const QString &teilId, const QList<ExerciseAttempt> &attempts) const;

    // Stores an attempt that went out later, from the offline queue, as its submission would have
    // stored it had it gone through at once (`attempt` being the object detailedAttempt made of
    // it). Appended where its id is not stored; where a refresh stored the server's listing of it
    // first, that entry takes the details it lacks. Keeping it again changes nothing.
    void keepDelivered(const QString &teilId, const QJsonObject &attempt);

protected:
    CorrectedAttemptsStoreBase(
        QString baseKey, QString totalKey, PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences);

    // The stored object of an attempt with its details, and the model test it was made on when
    // known.
    [[nodiscard]] QJsonObject detailedAttempt(const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QJsonArray &correctionRows, int correctCount, int total, bool timed,
        std::optional<int> modelltestNumber) const;
    // Appends the attempt with its details (no check for an id already stored), and the model
    // test it was made on when known.
    void appendWithDetails(const QString &teilId, const ExerciseAttempt &attempt, const QMap<QString, QString> &answers,
        const QJsonArray &correctionRows, int correctCount, int total, bool timed,
        std::optional<int> modelltestNumber = std::nullopt);
    // The Teil's history becomes `attempts`, in their order; an attempt already stored under its
    // id keeps its details, which only the device knows.
    void replaceKeepingDetails(const QString &teilId, const QList<ExerciseAttempt> &attempts);

    // The first stored attempt object with that id.
    [[nodiscard]] std::optional<QJsonObject> storedAttempt(const QString &teilId, const QString &attemptId) const;
    // The stored correction rows that are objects.
    [[nodiscard]] static QList<QJsonObject> correctionRowsOf(const QJsonObject &stored);
    [[nodiscard]] const QString &totalKey() const { return m_totalKey; }

private:
    [[nodiscard]] RawEntry replacedKeepingDetails(const QString &teilId, const QList<ExerciseAttempt> &attempts) const;

    QString m_totalKey;
    QStringList m_detailKeys;
};

} // namespace vesk
