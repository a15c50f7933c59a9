#pragma once

// What the vocabulary page fixtures share: before a fixture lets its container, its preferences
// and its client go, the work its pages started ends, bounded: the marks, the round's save, the
// progress flush and sync, the pack decoded on a worker (whose coroutine reads the preferences
// when it comes back) and the client's calls. Work still under way would otherwise finish in the
// next test, against objects that are gone.

#include "core/utils/run_detached.h"

#include "../standin_api.h"
#include "support/machine_time.h"

#include <QStringList>
#include <QTest>
#include <QThreadPool>

namespace vesk::test {

inline void settleVocabularyWork(StandinApi &api)
{
    static const QStringList names{QStringLiteral("vocabulary quiz round"), QStringLiteral("vocabulary quiz mark"),
        QStringLiteral("vocabulary mark"), QStringLiteral("vocabulary flashcard mark"),
        QStringLiteral("vocabulary progress flush"), QStringLiteral("vocabulary progress sync")};
    const auto idle = [&api] {
        for (const QString &name : names) {
            if (runningDetachedTasks(name) != 0)
                return false;
        }
        return QThreadPool::globalInstance()->activeThreadCount() == 0 && api.client().callsRunning() == 0;
    };
    // Quiet over a few turns of the event loop: a decode that just ended resumes its coroutine
    // only on the next turn, and that may start a call.
    int quietTurns = 0;
    (void)test::waitFor(
        [&] {
            quietTurns = idle() ? quietTurns + 1 : 0;
            return quietTurns >= 3;
        },
        10000);
}

} // namespace vesk::test
