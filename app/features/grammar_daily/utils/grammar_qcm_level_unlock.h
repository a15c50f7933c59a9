#pragma once

#include <QSet>
#include <QString>

namespace vesk {

// A QCM level opens once every level below it is completed: level N (its id read as a decimal
// number, 1 when it is none) needs "1" to "N-1". Level 1 and below are always open.
[[nodiscard]] bool isLevelUnlocked(const QString &levelId, const QSet<QString> &completedLevelIds);

// The level id read as a decimal number; 1 when it is none.
[[nodiscard]] int qcmLevelNumber(const QString &levelId);

// The level to go on with: the first of "1", "2", "3" that is open and not completed; "3" once
// all three are completed.
[[nodiscard]] QString resumeQcmLevelIdFromCompleted(const QSet<QString> &completedLevelIds);

// The difficulty a level plays: "1" easy, "2" medium, "3" hard, any other id easy.
[[nodiscard]] QString qcmDifficultyForLevel(const QString &levelId);

} // namespace vesk
