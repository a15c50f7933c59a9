/*
 * Works out which QCM levels are open, which one to resume and how hard each plays, from level ids
 * and the set of completed ids alone.
 */
#include "features/grammar_daily/utils/grammar_qcm_level_unlock.h"

namespace vesk {

int qcmLevelNumber(const QString &levelId)
{
    bool ok = false;
    // The parse also fails on an empty or overflowing id, which then counts as level 1 and is
    // open.
    const int parsed = levelId.toInt(&ok);
    return ok ? parsed : 1;
}

bool isLevelUnlocked(const QString &levelId, const QSet<QString> &completedLevelIds)
{
    const int level = qcmLevelNumber(levelId);
    for (int lower = 1; lower < level; ++lower) {
        if (!completedLevelIds.contains(QString::number(lower)))
            return false;
    }
    return true;
}

QString resumeQcmLevelIdFromCompleted(const QSet<QString> &completedLevelIds)
{
    for (const char *level : {"1", "2", "3"}) {
        const QString id = QString::fromLatin1(level);
        // With "1" and "3" completed this gives "2"; with only "2" completed it gives "1".
        if (!completedLevelIds.contains(id) && isLevelUnlocked(id, completedLevelIds))
            return id;
    }
    return QStringLiteral("3");
}

QString qcmDifficultyForLevel(const QString &levelId)
{
    if (levelId == QLatin1String("2"))
        return QStringLiteral("medium");
    if (levelId == QLatin1String("3"))
        return QStringLiteral("hard");
    return QStringLiteral("easy");
}

} // namespace vesk
