/*
 * Works out row counts, toggle state, progress and score texts as stateless functions, with scores
 * from QML passing through scoreOf() first so that a missing score stays distinct from 0.
 */
#include "features/exams/presentation/exams_page_rules.h"

#include "features/exams/domain/exam_catalog_item.h"

#include <QJSEngine>

#include <algorithm>

namespace vesk {

namespace {

// A score as QML hands it: a number, or nothing (undefined, null) for none.
std::optional<int> scoreOf(const QVariant &score)
{
    if (!score.isValid() || score.isNull())
        return std::nullopt;
    bool isNumber = false;
    // Text that reads as a number is accepted too: "75" gives 75, "abc" gives none.
    const int value = score.toInt(&isNumber);
    return isNumber ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ExamsPageRules *ExamsPageRules::create(QQmlEngine *, QJSEngine *engine)
{
    // The engine is the parent, so the object goes with it and is not garbage collected earlier.
    auto *rules = new ExamsPageRules(engine);
    QJSEngine::setObjectOwnership(rules, QJSEngine::JavaScriptOwnership);
    return rules;
}

int ExamsPageRules::shownRowCount(int itemCount, bool mayCollapse, bool expanded)
{
    if (!mayCollapse || expanded)
        return itemCount;
    return std::min(itemCount, collapsedRowCount);
}

bool ExamsPageRules::toggleShown(int itemCount, bool mayCollapse)
{
    // Strictly more than the limit: 2 rows need no toggle, 3 do. Whether the section is expanded
    // plays no part, so the toggle remains for collapsing.
    return mayCollapse && itemCount > collapsedRowCount;
}

TextKey ExamsPageRules::toggleLabel(int itemCount, bool allShown)
{
    return allShown ? TextKey(QT_TRID_NOOP("examsGroupCollapse"))
                    : TextKey(QT_TRID_NOOP("examsGroupShowAll"), {QString::number(itemCount)});
}

TextKey ExamsPageRules::completedLabel(const QVariantList &items)
{
    // An entry that is no catalogue item still counts in the total.
    const auto done = std::count_if(items.cbegin(), items.cend(), [](const QVariant &item) {
        return item.canConvert<ExamCatalogItem>() && item.value<ExamCatalogItem>().status == ExamItemStatus::completed;
    });
    return TextKey(QT_TRID_NOOP("examsGroupCompleted"), {QString::number(done), QString::number(items.size())});
}

double ExamsPageRules::progressValue(std::optional<int> score)
{
    // Dividing by 100.0 keeps the fraction: 75 gives 0.75, 130 gives 1.0 and -5 gives 0.
    return score ? std::clamp(*score, 0, 100) / 100.0 : 0.0;
}

double ExamsPageRules::progressValue(const QVariant &score)
{
    return progressValue(scoreOf(score));
}

bool ExamsPageRules::scorePasses(const QVariant &score)
{
    return scorePasses(scoreOf(score));
}

TextKey ExamsPageRules::scoreLabel(const QVariant &score)
{
    // The number is shown unclamped, unlike in progressValue().
    const auto value = scoreOf(score);
    return value ? TextKey(QT_TRID_NOOP("examsScorePercent"), {QString::number(*value)}) : TextKey();
}

} // namespace vesk
