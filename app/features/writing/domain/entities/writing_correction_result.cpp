#include "features/writing/domain/entities/writing_correction_result.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QHashFunctions>
#include <QJsonArray>

namespace vesk {

WritingCorrectionResult WritingCorrectionResult::fromJson(const QJsonObject &json)
{
    WritingCorrectionResult result;
    result.attemptId = json::readString(json, QStringLiteral("attemptId"));
    result.exerciseId = json::readString(json, QStringLiteral("exerciseId"));
    result.status = json::readString(json, QStringLiteral("status"));
    result.score = json::readOptionalInt(json, QStringLiteral("score"));
    result.feedback = json::readOptionalString(json, QStringLiteral("feedback"));
    result.originalText = json::readOptionalString(json, QStringLiteral("originalText"));
    result.correctedText = json::readOptionalString(json, QStringLiteral("correctedText"));
    for (const auto &part : json::readObjectList(json, QStringLiteral("diff")))
        result.diff.append(WritingCorrectionDiffPart::fromJson(part));
    for (const auto &item : json::readObjectList(json, QStringLiteral("corrections")))
        result.corrections.append(WritingCorrectionItem::fromJson(item));
    result.durationSeconds = json::readOptionalInt(json, QStringLiteral("durationSeconds"));
    result.pointsAddressed = json::readOptionalInt(json, QStringLiteral("pointsAddressed"));
    return result;
}

QJsonObject WritingCorrectionResult::toJson() const
{
    return QJsonObject{
        {QStringLiteral("attemptId"), attemptId},
        {QStringLiteral("exerciseId"), exerciseId},
        {QStringLiteral("status"), status},
        {QStringLiteral("score"), model_text::json(score)},
        {QStringLiteral("feedback"), model_text::json(feedback)},
        {QStringLiteral("originalText"), model_text::json(originalText)},
        {QStringLiteral("correctedText"), model_text::json(correctedText)},
        {QStringLiteral("diff"), json::arrayOf(diff)},
        {QStringLiteral("corrections"), json::arrayOf(corrections)},
        {QStringLiteral("durationSeconds"), model_text::json(durationSeconds)},
        {QStringLiteral("pointsAddressed"), model_text::json(pointsAddressed)},
    };
}

QVariant WritingCorrectionResult::qmlScore() const
{
    return model_text::variant(score);
}
QVariant WritingCorrectionResult::qmlFeedback() const
{
    return model_text::variant(feedback);
}
QVariant WritingCorrectionResult::qmlOriginalText() const
{
    return model_text::variant(originalText);
}
QVariant WritingCorrectionResult::qmlCorrectedText() const
{
    return model_text::variant(correctedText);
}
QVariantList WritingCorrectionResult::qmlDiff() const
{
    return json::variantList(diff);
}
QVariantList WritingCorrectionResult::qmlCorrections() const
{
    return json::variantList(corrections);
}
QVariant WritingCorrectionResult::qmlDurationSeconds() const
{
    return model_text::variant(durationSeconds);
}
QVariant WritingCorrectionResult::qmlPointsAddressed() const
{
    return model_text::variant(pointsAddressed);
}

namespace {

template <typename T> QString recordsText(const QList<T> &items)
{
    QStringList parts;
    for (const T &item : items) {
        parts.append(item.toString());
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

template <typename T> size_t hashOfList(const QList<T> &items, size_t seed)
{
    for (const T &item : items) {
        seed = qHashMulti(seed, qHash(item));
    }
    return seed;
}

} // namespace

QString WritingCorrectionResult::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("WritingCorrectionResult"),
        {field("attemptId", attemptId), field("exerciseId", exerciseId), field("status", status), field("score", score),
            field("feedback", feedback), field("originalText", originalText), field("correctedText", correctedText),
            QStringLiteral("diff: ") + recordsText(diff), QStringLiteral("corrections: ") + recordsText(corrections),
            field("durationSeconds", durationSeconds), field("pointsAddressed", pointsAddressed)});
}

size_t qHash(const WritingCorrectionResult &value, size_t seed) noexcept
{
    seed = qHashMulti(seed, value.attemptId, value.exerciseId, value.status, value.score.value_or(-1),
        value.score.has_value(), value.feedback.value_or(QString()), value.feedback.has_value(),
        value.originalText.value_or(QString()), value.originalText.has_value(), value.correctedText.value_or(QString()),
        value.correctedText.has_value(), value.durationSeconds.value_or(-1), value.durationSeconds.has_value(),
        value.pointsAddressed.value_or(-1), value.pointsAddressed.has_value());
    return hashOfList(value.corrections, hashOfList(value.diff, seed));
}

} // namespace vesk
