#pragma once

// The pages of the exam catalogue's three sub-routes ("/exams/:module/:teilId/config",
// ".../exercise", ".../result"): each module key to its module's page. The factories hold no state.

#include "core/router/app_router.h"
#include "core/router/router_state.h"

#include <QString>

namespace vesk {

// Any key that names no module (compared exactly, case included; the empty key too) gets this
// page: a single back arrow to the catalogue.
inline const QString unknownExamsModulePage = QStringLiteral("UnknownExamsModulePage");

// The module's configuration page with the Teil id.
[[nodiscard]] PageChoice examsConfigPageForModule(const QString &moduleKey, const QString &teilId);
// The module's exercise page; writing and speaking show theirs view-only.
[[nodiscard]] PageChoice examsExercisePageForModule(const QString &moduleKey, const QString &teilId, bool timed);
// Listening, reading and gap texts: the result loader when the query names an attempt, else the
// result page when the extra holds the module's result arguments, else the unknown-module page.
// Writing and speaking: their result pages, the query's "type" winning over the path's Teil id.
[[nodiscard]] PageChoice examsResultPageForModule(
    const QString &moduleKey, const RouterState &state, const QString &teilId);

} // namespace vesk
