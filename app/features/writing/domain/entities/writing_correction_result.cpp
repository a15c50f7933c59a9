#include "features/writing/domain/entities/writing_correction_result.h"

#include "shared/utils/json_values.h"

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
        {QStringLiteral("score"), json::orNull(score)},
        {QStringLiteral("feedback"), json::orNull(feedback)},
        {QStringLiteral("originalText"), json::orNull(originalText)},
        {QStringLiteral("correctedText"), json::orNull(correctedText)},
        {QStringLiteral("diff"), json::arrayOf(diff)},
        {QStringLiteral("corrections"), json::arrayOf(corrections)},
        {QStringLiteral("durationSeconds"), json::orNull(durationSeconds)},
        {QStringLiteral("pointsAddressed"), json::orNull(pointsAddressed)},
    };
}

QVariant WritingCorrectionResult::qmlScore() const { return json::variantOf(score); }
QVariant WritingCorrectionResult::qmlFeedback() const { return json::variantOf(feedback); }
QVariant WritingCorrectionResult::qmlOriginalText() const { return json::variantOf(originalText); }
QVariant WritingCorrectionResult::qmlCorrectedText() const { return json::variantOf(correctedText); }
QVariantList WritingCorrectionResult::qmlDiff() const { return json::variantList(diff); }
QVariantList WritingCorrectionResult::qmlCorrections() const { return json::variantList(corrections); }
QVariant WritingCorrectionResult::qmlDurationSeconds() const { return json::variantOf(durationSeconds); }
QVariant WritingCorrectionResult::qmlPointsAddressed() const { return json::variantOf(pointsAddressed); }

} // namespace vesk
