/*
 * Turns a writing correction that QML holds as a QVariant into the figures, texts and rich text of
 * a result page, and carries out that page's actions. The reading methods first unwrap the variant
 * through resultOf, so a variant of another type ends in zero, false or an empty value instead of
 * an error. The point methods build on each other: countsPointsOfATask tells whether a total can
 * be sought, pointsOutOf takes it from the task, and pointsFacts sets the count against it.
 * Nothing is kept between calls; the navigation methods look up the root router each time.
 */
#include "features/writing/presentation/writing_result_rules.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/exams/utils/module_result_navigation.h"
#include "features/prep_tips/utils/prep_tips_navigation.h"
#include "features/writing/domain/entities/writing_exercise_payload.h"
#include "features/writing/domain/writing_providers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>

#include <algorithm>

namespace vesk {

namespace {

// The type must match exactly. QVariant::value alone would hand back a default-constructed result
// for a foreign or invalid variant, which callers could not tell from a real correction without
// figures.
std::optional<WritingCorrectionResult> resultOf(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<WritingCorrectionResult>())
        return std::nullopt;
    return value.value<WritingCorrectionResult>();
}

// Blends each channel as top * alpha + below * (1 - alpha) and gives an opaque colour; the alpha
// of `below` is not looked at. With alpha 0.25, a top green of 0 over a green of 1 gives 0.75.
QColor over(const QColor &top, const QColor &below)
{
    const double alpha = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * alpha + below.redF() * (1 - alpha)),
        float(top.greenF() * alpha + below.greenF() * (1 - alpha)),
        float(top.blueF() * alpha + below.blueF() * (1 - alpha)));
}

} // namespace

QString writingTrackChangesMarkup(const QList<WritingCorrectionDiffPart> &diff, const WritingTrackChangesColors &colors)
{
    // HexRgb writes no alpha, so `text` and `removed` show at full strength even if they are
    // translucent. Only the deletion background is blended first.
    const QString text = colors.text.name(QColor::HexRgb);
    const QString removed = colors.removed.name(QColor::HexRgb);
    const QString removedBackground = over(colors.removedBackground, colors.surface).name(QColor::HexRgb);
    // Rich text would otherwise collapse runs of blanks and drop line breaks, and the parts carry
    // their own spacing.
    QString markup = QStringLiteral("<span style=\"white-space: pre-wrap;\">");
    for (const WritingCorrectionDiffPart &part : diff) {
        const QString escaped = part.text.toHtmlEscaped();
        switch (part.op) {
        case WritingDiffOp::Equal:
            // Both values go into one arg call, which replaces the markers in a single pass. With
            // chained calls a "%1" typed by the learner would be taken for a marker.
            markup += QStringLiteral("<span style=\"color: %1;\">%2</span>").arg(text, escaped);
            break;
        case WritingDiffOp::Delete:
            markup += QStringLiteral("<span style=\"color: %1; background-color: %2; text-decoration: line-through;\">"
                                     "%3</span>")
                          .arg(removed, removedBackground, escaped);
            break;
        case WritingDiffOp::Insert:
            // An equal "Ich ", a deleted "gehe" and an inserted "ging" read as: Ich, gehe struck
            // through, then [ging] in semi-bold.
            markup += QStringLiteral("<span style=\"color: %1; font-weight: 600;\">[%2]</span>").arg(text, escaped);
            break;
        }
    }
    markup += QStringLiteral("</span>");
    return markup;
}

int writingResultScore(const WritingCorrectionResult &result)
{
    // A score of 130 gives 100, and one of -5 gives 0, the same as no score.
    return std::clamp(result.score.value_or(0), 0, 100);
}

WritingResultRules *WritingResultRules::create(QQmlEngine *, QJSEngine *)
{
    auto *rules = new WritingResultRules;
    // The engine would otherwise take ownership of the singleton returned here and delete it
    // itself.
    QJSEngine::setObjectOwnership(rules, QJSEngine::CppOwnership);
    return rules;
}

int WritingResultRules::score(const QVariant &result)
{
    const auto correction = resultOf(result);
    return correction ? writingResultScore(*correction) : 0;
}

int WritingResultRules::durationSeconds(const QVariant &result)
{
    const auto correction = resultOf(result);
    // A negative duration counts as 0, so a caller cannot tell it from a missing one.
    return correction ? std::max(0, correction->durationSeconds.value_or(0)) : 0;
}

// The list holds one map or nothing, so the view can append it to its other facts without a check.
// A correction that counted zero points still gives a card; only a missing count gives none.
QVariantList WritingResultRules::pointsFacts(const QVariant &result, const QString &label, int outOf)
{
    const auto correction = resultOf(result);
    if (!correction || !correction->pointsAddressed)
        return {};
    const int covered = *correction->pointsAddressed;
    // With 3 points covered, outOf 4 gives "3/4" and outOf 0 gives "3".
    const QString value = outOf > 0 ? QStringLiteral("%1/%2").arg(covered).arg(outOf) : QString::number(covered);
    return {QVariantMap{{QStringLiteral("name"), QStringLiteral("points")}, {QStringLiteral("label"), label},
        {QStringLiteral("value"), value}}};
}

int WritingResultRules::pointsOutOf(const QVariant &result, const QVariant &task)
{
    const auto correction = resultOf(result);
    if (!correction || task.metaType() != QMetaType::fromType<WritingExercisePayload>())
        return 0;
    const auto payload = task.value<WritingExercisePayload>();
    // The Teil's task changes with the model test: only the very task corrected gives the count.
    if (correction->exerciseId.isEmpty() || payload.id != correction->exerciseId)
        return 0;
    return int(payload.bulletPoints.size());
}

// Asks for both things the "n/outOf" form rests on: the count that pointsFacts shows and the
// exercise id that pointsOutOf compares.
bool WritingResultRules::countsPointsOfATask(const QVariant &result)
{
    const auto correction = resultOf(result);
    return correction && correction->pointsAddressed && !correction->exerciseId.isEmpty();
}

QString WritingResultRules::feedback(const QVariant &result)
{
    const auto correction = resultOf(result);
    // Feedback made of blanks alone comes out empty, so a test for an empty string is enough to
    // hide the section.
    return correction ? correction->feedback.value_or(QString()).trimmed() : QString();
}

bool WritingResultRules::hasCorrectedTextSection(const QVariant &result)
{
    const auto correction = resultOf(result);
    return correction && correction->hasCorrectedTextSection();
}

bool WritingResultRules::hasTrackChanges(const QVariant &result)
{
    const auto correction = resultOf(result);
    return correction && correction->hasTrackChanges();
}

QString WritingResultRules::trackChangesMarkup(const QVariant &result, const QColor &text, const QColor &removed,
    const QColor &removedBackground, const QColor &surface)
{
    const auto correction = resultOf(result);
    if (!correction)
        return {};
    // The braces fill WritingTrackChangesColors by position. All four are QColor, so a changed
    // field order would still compile and swap the colours.
    return writingTrackChangesMarkup(correction->diff, {text, removed, removedBackground, surface});
}

bool WritingResultRules::copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

QVariant WritingResultRules::correctionKey(const QString &attemptId, const QString &teilId)
{
    return QVariant::fromValue(WritingCorrectionKey(attemptId, teilId));
}

bool WritingResultRules::isUnderExams()
{
    return ExamsModuleNavigation::isUnderExams(rootNavigator().router());
}

void WritingResultRules::leave()
{
    ModuleResultNavigation::leave(rootNavigator().router(), QStringLiteral("writing"));
}

// The page is pushed, not put in place of the result, and the Teil travels as the `type`
// parameter. Without a router the call does nothing.
void WritingResultRules::retry(const QString &teilId)
{
    if (Router *router = rootNavigator().router())
        router->pushNamed(QStringLiteral("writingExercise"), {}, {{QStringLiteral("type"), teilId}});
}

void WritingResultRules::openTips(const QString &teilId)
{
    PrepTipsNavigation::openForModule(rootNavigator().router(), ExamsModuleNavigation::schreiben, teilId);
}

} // namespace vesk
