#pragma once

#include "features/speaking/domain/entities/evaluation_result.h"

#include <QString>

namespace vesk {

class Router;

// Announces a finished evaluation in a persistent success snack bar whose tap opens its result,
// through the exams result route when the learner is in the exam catalogue.
struct SpeakingEvaluationCoordinator {
    // Nothing without a router (the evaluation stays in its provider and the attempt in the
    // history). The score shown is the overall one, clamped to 0..100.
    static void showReadySnackBar(const SpeakingPendingEvaluation &evaluation);
    // Dismisses the snack bar shown, then opens the Teil's result page on top of the current page.
    static void openResultPage(Router *router, const QString &teilId);
};

} // namespace vesk
