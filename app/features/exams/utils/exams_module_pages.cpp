/*
 * Chooses a page by module key for each of the catalogue's sub-routes and packs its arguments into
 * a PageChoice; nothing is opened here. The config and exercise factories are plain comparison
 * chains, while the result factory first asks storedResultPagesOf whether the module reads its
 * attempts from the device, then decides from the query and the extra. Argument names such as
 * "teilId" and "viewOnly" are plain strings that have to match what the chosen page expects, so
 * renaming one means changing both sides.
 */
#include "features/exams/utils/exams_module_pages.h"

#include "features/exams/utils/exams_module_navigation.h"

namespace vesk {

namespace {

using Navigation = ExamsModuleNavigation;

PageChoice unknownModule()
{
    // The third member is the page key, left empty wherever no particular instance has to be told
    // apart.
    return {unknownExamsModulePage, {}, {}};
}

// The result page of a module that keeps its attempts on the device.
struct StoredResultPages {
    QString loader;
    QString resultPage;
    // Type name handed to extraIs, namespace included; it must follow any renaming of the argument
    // type.
    const char *argsType;
};

// No value covers both the view-only modules and unknown keys, so the caller still has to tell
// those apart.
std::optional<StoredResultPages> storedResultPagesOf(const QString &moduleKey)
{
    if (moduleKey == Navigation::horen)
        return StoredResultPages{QStringLiteral("ExamsListeningResultLoader"), QStringLiteral("ListeningResultPage"),
            "vesk::ListeningResultArgs"};
    if (moduleKey == Navigation::lesen)
        return StoredResultPages{
            QStringLiteral("ExamsReadingResultLoader"), QStringLiteral("ReadingResultPage"), "vesk::ReadingResultArgs"};
    if (moduleKey == Navigation::sprachbausteine)
        return StoredResultPages{QStringLiteral("ExamsSprachbausteineResultLoader"),
            QStringLiteral("SprachbausteineResultPage"), "vesk::SprachbausteineResultArgs"};
    return std::nullopt;
}

} // namespace

PageChoice examsConfigPageForModule(const QString &moduleKey, const QString &teilId)
{
    const QVariantMap arguments{{QStringLiteral("teilId"), teilId}};
    if (moduleKey == Navigation::horen)
        return {QStringLiteral("ListeningConfigPage"), arguments, {}};
    if (moduleKey == Navigation::lesen)
        return {QStringLiteral("ReadingConfigPage"), arguments, {}};
    if (moduleKey == Navigation::sprachbausteine)
        return {QStringLiteral("SprachbausteineConfigPage"), arguments, {}};
    if (moduleKey == Navigation::schreiben)
        return {QStringLiteral("WritingConfigPage"), arguments, {}};
    if (moduleKey == Navigation::sprechenTeile)
        return {QStringLiteral("SpeakingConfigPage"), arguments, {}};
    return unknownModule();
}

PageChoice examsExercisePageForModule(const QString &moduleKey, const QString &teilId, bool timed)
{
    const QVariantMap arguments{{QStringLiteral("teilId"), teilId}, {QStringLiteral("timed"), timed}};
    if (moduleKey == Navigation::horen)
        return {QStringLiteral("ListeningExercisePage"), arguments, {}};
    if (moduleKey == Navigation::lesen)
        return {QStringLiteral("ReadingExercisePage"), arguments, {}};
    if (moduleKey == Navigation::sprachbausteine)
        return {QStringLiteral("SprachbausteineExercisePage"), arguments, {}};
    // The catalogue only shows writing and speaking Teile: no preparation, timer or submission.
    if (moduleKey == Navigation::schreiben) {
        // The caller's `timed` is dropped here: a request with true still opens the page with
        // false.
        return {QStringLiteral("WritingExercisePage"),
            {{QStringLiteral("teilId"), teilId}, {QStringLiteral("timed"), false}, {QStringLiteral("viewOnly"), true}},
            {}};
    }
    if (moduleKey == Navigation::sprechenTeile) {
        return {QStringLiteral("SpeakingExercisePage"),
            {{QStringLiteral("teilId"), teilId}, {QStringLiteral("viewOnly"), true}}, {}};
    }
    return unknownModule();
}

PageChoice examsResultPageForModule(const QString &moduleKey, const RouterState &state, const QString &teilId)
{
    if (const auto pages = storedResultPagesOf(moduleKey)) {
        // An attempt in the query wins over the extra, so the page after a submit is rebuilt
        // from the attempt as it was stored.
        const QString attemptId = state.queryParameter(QStringLiteral("attemptId"));
        // An empty id counts as no attempt and falls through to the extra.
        if (!attemptId.isEmpty()) {
            // The key carries module and attempt, so "horen" with attempt "42" gives
            // "exams-result-horen-42" and another attempt gets a different key.
            return {pages->loader,
                {{QStringLiteral("teilId"), teilId}, {QStringLiteral("attemptId"), attemptId},
                    {QStringLiteral("returnRouteName"), QStringLiteral("exams")}},
                QStringLiteral("exams-result-") + moduleKey + QLatin1Char('-') + attemptId};
        }
        if (extraIs(state.extra, pages->argsType))
            return {pages->resultPage, {{QStringLiteral("args"), state.extra}}, {}};
        // Ends the branch for these modules, so the query's "type" below never affects them.
        return unknownModule();
    }
    const QString resultTeilId = state.optionalQueryParameter(QStringLiteral("type")).value_or(teilId);
    if (moduleKey == Navigation::schreiben) {
        // The attempt id is passed on even when empty, unlike above, where an empty one selects
        // another page.
        return {QStringLiteral("WritingCorrectionResultPage"),
            {{QStringLiteral("teilId"), resultTeilId},
                {QStringLiteral("attemptId"), state.queryParameter(QStringLiteral("attemptId"))},
                {QStringLiteral("embedded"), false}},
            {}};
    }
    if (moduleKey == Navigation::sprechenTeile)
        return {QStringLiteral("SpeakingEvaluationResultPage"), {{QStringLiteral("teilId"), resultTeilId}}, {}};
    return unknownModule();
}

} // namespace vesk
