#pragma once

#include <QList>

namespace vesk {

// The shell branches reset to their first location when the tour ends: the four it walks
// (listening, reading, writing, Sprachbausteine), then speaking, peer speaking, the AI examiner,
// exams, exam day and settings. Home, the practice hub, the tips and enrichment keep their place.
[[nodiscard]] inline QList<int> productTourShellBranchesToReset()
{
    return {1, 4, 5, 6, 2, 3, 10, 8, 9, 7};
}

} // namespace vesk
