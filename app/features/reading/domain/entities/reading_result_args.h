#pragma once

#include "features/reading/domain/entities/reading_correction_item.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace vesk {

// What the reading result page shows of a finished Teil, passed as the route's extra object by
// the exercise page and the catalogue's result loader.
struct ReadingResultArgs {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(bool timed MEMBER timed CONSTANT)
    Q_PROPERTY(int scorePercent MEMBER scorePercent CONSTANT)
    Q_PROPERTY(int correctCount MEMBER correctCount CONSTANT)
    Q_PROPERTY(int totalQuestions MEMBER totalQuestions CONSTANT)
    Q_PROPERTY(int durationSeconds MEMBER durationSeconds CONSTANT)
    Q_PROPERTY(QString remark MEMBER remark CONSTANT)
    Q_PROPERTY(bool pending MEMBER pending CONSTANT)
    // {prompt, userAnswerLabel, expectedAnswerLabel, isCorrect} per row.
    Q_PROPERTY(QVariantList corrections READ qmlCorrections CONSTANT)

public:
    QString type; // the Teil id
    bool timed = false;
    int scorePercent = 0;
    int correctCount = 0;
    int totalQuestions = 0;
    int durationSeconds = 0;
    QString remark;
    bool pending = false; // saved on this device, waiting in the offline queue to be sent
    QList<ReadingCorrectionItem> corrections;

    bool operator==(const ReadingResultArgs &) const = default;

private:
    [[nodiscard]] QVariantList qmlCorrections() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ReadingResultArgs)
