#pragma once

#include "features/writing/domain/entities/writing_correction_diff_part.h"
#include "features/writing/domain/entities/writing_correction_item.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vesk {

// The AI correction of one writing attempt, as the correction cache stores it.
struct WritingCorrectionResult {
    Q_GADGET
    Q_PROPERTY(QString attemptId MEMBER attemptId CONSTANT)
    Q_PROPERTY(QString exerciseId MEMBER exerciseId CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QVariant score READ qmlScore CONSTANT)
    Q_PROPERTY(QVariant feedback READ qmlFeedback CONSTANT)
    Q_PROPERTY(QVariant originalText READ qmlOriginalText CONSTANT)
    Q_PROPERTY(QVariant correctedText READ qmlCorrectedText CONSTANT)
    Q_PROPERTY(QVariantList diff READ qmlDiff CONSTANT)
    Q_PROPERTY(QVariantList corrections READ qmlCorrections CONSTANT)
    Q_PROPERTY(QVariant durationSeconds READ qmlDurationSeconds CONSTANT)
    Q_PROPERTY(QVariant pointsAddressed READ qmlPointsAddressed CONSTANT)

public:
    QString attemptId;
    QString exerciseId;
    QString status; // "completed" when finished
    std::optional<int> score;
    std::optional<QString> feedback;
    std::optional<QString> originalText;
    std::optional<QString> correctedText;
    QList<WritingCorrectionDiffPart> diff;
    QList<WritingCorrectionItem> corrections;
    std::optional<int> durationSeconds;
    std::optional<int> pointsAddressed;

    // The stored form: the eleven camel-case keys, no alternatives. Texts must be strings or
    // null, numbers any number (truncated), lists arrays of objects or null; anything else, or
    // an unknown diff op, throws json::JsonError.
    [[nodiscard]] static WritingCorrectionResult fromJson(const QJsonObject &json);
    // Every key always present, absent values as null.
    [[nodiscard]] QJsonObject toJson() const;

    [[nodiscard]] bool isCompletedStatus() const { return status == QLatin1String("completed"); }
    [[nodiscard]] bool hasCorrectionsDetail() const { return !corrections.isEmpty(); }
    [[nodiscard]] bool hasCorrectedTextSection() const { return correctedText && !correctedText->trimmed().isEmpty(); }
    [[nodiscard]] bool hasTrackChanges() const { return !diff.isEmpty() && hasCorrectedTextSection(); }

    // "WritingCorrectionResult(field: value, ...)", for diagnostics.
    [[nodiscard]] QString toString() const;
    bool operator==(const WritingCorrectionResult &) const = default;

private:
    [[nodiscard]] QVariant qmlScore() const;
    [[nodiscard]] QVariant qmlFeedback() const;
    [[nodiscard]] QVariant qmlOriginalText() const;
    [[nodiscard]] QVariant qmlCorrectedText() const;
    [[nodiscard]] QVariantList qmlDiff() const;
    [[nodiscard]] QVariantList qmlCorrections() const;
    [[nodiscard]] QVariant qmlDurationSeconds() const;
    [[nodiscard]] QVariant qmlPointsAddressed() const;
};

[[nodiscard]] size_t qHash(const WritingCorrectionResult &value, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::WritingCorrectionResult)
