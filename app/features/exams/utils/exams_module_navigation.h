#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace vesk {

class Router;

// How a module page finds its way inside the exam catalogue's branch "/exams": whether it runs
// there, and the "/exams" counterparts of its next pages. Every caller asks isUnderExams first
// and uses its own routes when it is false. A null router counts as "not under /exams".
struct ExamsModuleNavigation {
    // The module keys of the catalogue and of the "module" path parameter, in catalogue order.
    static inline const QString horen = QStringLiteral("horen");
    static inline const QString lesen = QStringLiteral("lesen");
    static inline const QString sprachbausteine = QStringLiteral("sprachbausteine");
    static inline const QString schreiben = QStringLiteral("schreiben");
    static inline const QString sprechenTeile = QStringLiteral("sprechen_teile");

    // True when the current location's path is "/exams" or lies under "/exams/".
    [[nodiscard]] static bool isUnderExams(const Router *router);
    // The current route's path parameter "module"; empty when there is none.
    [[nodiscard]] static QString moduleIdOf(const Router *router);
    // The current route's path parameter "teilId"; else the fallback; else empty.
    [[nodiscard]] static QString teilIdOf(const Router *router, const QString &fallback = {});

    // Opens route examsModuleResult with "module" (the given one, else the current route's) and
    // "teilId" (the same), the query and the extra: in place of the current page when `replace`,
    // else on top of it.
    static void openResult(Router *router, const QVariantMap &queryParameters,
        const std::optional<QString> &moduleId = std::nullopt, const std::optional<QString> &teilId = std::nullopt,
        const QVariant &extra = {}, bool replace = true);
    // Pushes route examsModuleExercise for the current module and Teil (the fallback Teil id when
    // the route has none), with "timed" "true" or "false".
    static void pushExercise(Router *router, bool timed, const QString &fallbackTeilId);
    // Goes (not pushes) to the catalogue.
    static void goToCatalog(Router *router);

    // A module's own next pages, or their "/exams" counterparts when the current page runs there.
    // The exercise of a Teil: elsewhere `exerciseRoute` with "type" and "timed".
    static void startExercise(Router *router, const QString &exerciseRoute, const QString &teilId, bool timed);
    // A stored attempt's result on top of the current page, which stays to return to: elsewhere
    // `resultRoute` with "type" and "attemptId".
    static void openStoredResult(
        Router *router, const QString &resultRoute, const QString &teilId, const QString &attemptId);
    // The result of an attempt just sent, in place of the exercise page, `extra` for the result page.
    static void showSubmittedResult(Router *router, const QString &resultRoute, const QString &teilId,
        const QString &attemptId, const QVariant &extra);
};

// Which modules the catalogue shows without running them.
struct ExamsComposeRules {
    // True for "schreiben" and "sprechen_teile".
    [[nodiscard]] static bool isViewOnly(const QString &moduleKey);
};

} // namespace vesk
