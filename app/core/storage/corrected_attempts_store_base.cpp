#include "core/storage/corrected_attempts_store_base.h"

#include "core/storage/record_layouts.h"

#include <QHash>

#include <algorithm>

namespace vesk {

CorrectedAttemptsStoreBase::CorrectedAttemptsStoreBase(
    QString baseKey, QString totalKey, PracticeStorageBucket bucket, platform::PreferencesPlugin *preferences)
    : AttemptsStoreBase(std::move(baseKey), std::move(bucket), preferences,
        {QStringLiteral("answers"), QStringLiteral("corrections"), QStringLiteral("correctCount"), totalKey,
            QStringLiteral("timed"), QStringLiteral("modelltestNumber")},
        {{QStringLiteral("corrections"), &record_layouts::correctionRow()}})
    , m_totalKey(std::move(totalKey))
    , m_detailKeys{QStringLiteral("answers"), QStringLiteral("corrections"), QStringLiteral("correctCount"), m_totalKey,
          QStringLiteral("timed"), QStringLiteral("modelltestNumber")}
{
}

QJsonObject CorrectedAttemptsStoreBase::detailedAttempt(const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QJsonArray &correctionRows, int correctCount, int total, bool timed,
    std::optional<int> modelltestNumber) const
{
    QJsonObject object = attempt.toJson();
    if (!answers.isEmpty())
        object.insert(QStringLiteral("answers"), objectOfTexts(answers));
    if (!correctionRows.isEmpty())
        object.insert(QStringLiteral("corrections"), correctionRows);
    object.insert(QStringLiteral("correctCount"), correctCount);
    object.insert(m_totalKey, total);
    if (timed)
        object.insert(QStringLiteral("timed"), true);
    if (modelltestNumber)
        object.insert(QStringLiteral("modelltestNumber"), *modelltestNumber);
    return object;
}

void CorrectedAttemptsStoreBase::appendWithDetails(const QString &teilId, const ExerciseAttempt &attempt,
    const QMap<QString, QString> &answers, const QJsonArray &correctionRows, int correctCount, int total, bool timed,
    std::optional<int> modelltestNumber)
{
    auto entry = readRaw(NonObjects::drop);
    entry[teilId].append(
        detailedAttempt(attempt, answers, correctionRows, correctCount, total, timed, modelltestNumber));
    writeRaw(entry);
}

void CorrectedAttemptsStoreBase::keepDelivered(const QString &teilId, const QJsonObject &attempt)
{
    const QString id = idOf(attempt);
    if (id.isEmpty())
        return;
    auto entry = readRaw(NonObjects::drop);
    QList<QJsonObject> &objects = entry[teilId];
    // The first object of the id, as storedAttempt finds it.
    const auto stored
        = std::find_if(objects.begin(), objects.end(), [&id](const QJsonObject &object) { return idOf(object) == id; });
    if (stored == objects.end()) {
        objects.append(attempt);
    } else {
        bool added = false;
        for (const QString &key : m_detailKeys) {
            const QJsonValue kept = attempt.value(key);
            if (!kept.isUndefined() && (!stored->contains(key) || stored->value(key).isNull())) {
                stored->insert(key, kept);
                added = true;
            }
        }
        if (!added)
            return;
    }
    writeRaw(entry);
}

void CorrectedAttemptsStoreBase::replaceKeepingDetails(const QString &teilId, const QList<ExerciseAttempt> &attempts)
{
    writeRaw(replacedKeepingDetails(teilId, attempts));
}

AttemptsStoreBase::PreparedWrite CorrectedAttemptsStoreBase::prepareReplace(
    const QString &teilId, const QList<ExerciseAttempt> &attempts) const
{
    return prepareWrite(replacedKeepingDetails(teilId, attempts), Keeps::objects);
}

AttemptsStoreBase::RawEntry CorrectedAttemptsStoreBase::replacedKeepingDetails(
    const QString &teilId, const QList<ExerciseAttempt> &attempts) const
{
    auto entry = readRaw(NonObjects::drop);
    // The first stored object of each id, as storedAttempt finds it.
    QHash<QString, QJsonObject> stored;
    for (const auto &object : entry.value(teilId)) {
        const QString id = idOf(object);
        if (!id.isEmpty() && !stored.contains(id))
            stored.insert(id, object);
    }
    QList<QJsonObject> result;
    for (const auto &attempt : attempts) {
        const auto it = stored.constFind(attempt.id);
        result.append(it != stored.constEnd() ? withStoredDetails(attempt, *it, m_detailKeys) : attempt.toJson());
    }
    entry.insert(teilId, result);
    return entry;
}

std::optional<QJsonObject> CorrectedAttemptsStoreBase::storedAttempt(
    const QString &teilId, const QString &attemptId) const
{
    const auto objects = readRaw(NonObjects::drop).value(teilId);
    for (const auto &object : objects) {
        if (ExerciseAttempt::fromJson(object).id == attemptId)
            return object;
    }
    return std::nullopt;
}

QList<QJsonObject> CorrectedAttemptsStoreBase::correctionRowsOf(const QJsonObject &stored)
{
    QList<QJsonObject> rows;
    const QJsonValue value = stored.value(QStringLiteral("corrections"));
    if (!value.isArray())
        return rows;
    const QJsonArray array = value.toArray();
    for (const auto &row : array) {
        if (row.isObject())
            rows.append(row.toObject());
    }
    return rows;
}

} // namespace vesk
