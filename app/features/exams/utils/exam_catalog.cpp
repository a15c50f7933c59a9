/*
 * Builds, orders, filters and groups the items of the exam catalogue. Each exercise type of a
 * module becomes one item per model test, its status, score and date taken from the type's
 * progress and its newest attempt. The items of the modules are then joined in one fixed module
 * order, which the grouping follows too. Filtering keeps the matching items and sorts them stably,
 * so ties stay in the order they came in. Apart from the fixed module list the functions share no
 * state and work on copies.
 */
#include "features/exams/utils/exam_catalog.h"

#include "core/constants/app_assets.h"
#include "core/sync/session_attempt_mapper.h"
#include "shared/utils/iso_date_time.h"

#include <algorithm>

namespace vesk {

namespace {

// The number of items made per exercise type: 5 types give 10 items.
constexpr int modelltestCount = 2;

bool byModelltestThenTeil(const ExamCatalogItem &a, const ExamCatalogItem &b)
{
    if (a.modelltestId != b.modelltestId)
        return a.modelltestId < b.modelltestId;
    // Code-unit order on purpose: "10" before "2", as the ids are text.
    return a.teilId < b.teilId;
}

// Progress decides first: 100 is completed even with an empty history, while 40 without an attempt
// is still neverOpened. Neither input is split by model test, so both items of a type get the same
// status.
ExamItemStatus statusFor(const ExerciseType &type, const QList<ExerciseAttempt> &history)
{
    if (type.progress >= 100)
        return ExamItemStatus::completed;
    return history.isEmpty() ? ExamItemStatus::neverOpened : ExamItemStatus::inProgress;
}

std::optional<QDateTime> parseDate(const std::optional<ExerciseAttempt> &newest)
{
    if (!newest || !newest->date || newest->date->isEmpty())
        return std::nullopt;
    return parseIsoDateTime(*newest->date);
}

// The number used to look up the image: `part` when positive, else the id read as a number, else
// 1. Part 0 with id "3" gives 3, with id "abc" it gives 1.
int teilNumberFor(const ExerciseType &type)
{
    if (type.part > 0)
        return type.part;
    bool isNumber = false;
    const int number = type.id.toInt(&isNumber);
    return isNumber ? number : 1;
}

// The date as text from year down to millisecond, so that text order follows time for stamps in
// the same time zone. An item without a date gives an empty key, which sorts after all dated ones
// in the descending sort.
QString recentKey(const ExamCatalogItem &item)
{
    return item.lastAttemptAt ? item.lastAttemptAt->toString(Qt::ISODateWithMs) : QString();
}

int todoRank(ExamItemStatus status)
{
    switch (status) {
    case ExamItemStatus::inProgress:
        return 0;
    case ExamItemStatus::neverOpened:
        return 1;
    case ExamItemStatus::completed:
        return 2;
    }
    // Reached only by a value outside the enum, which then sorts behind the known ones.
    return 9;
}

} // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. A module key missing from this list is dropped by both the ordering and the grouping.
const QStringList &examCatalogModuleOrder()
{
    static const QStringList order{QStringLiteral("horen"), QStringLiteral("lesen"), QStringLiteral("sprachbausteine"),
        QStringLiteral("schreiben"), QStringLiteral("sprechen_teile")};
    return order;
}

QString examCatalogDisplayTitle(int modelltest, int part, const QString &typeId, const QString &title)
{
    // "Modelltest 2 Lesen" stays as it is, in whatever case it is written; "Lesen" in model test 2
    // becomes "Modelltest 2 · Lesen"; an empty title with part 0 and id "4" gives "Teil 4" as the
    // label.
    const QString trimmed = title.trimmed();
    if (trimmed.toLower().startsWith(QLatin1String("modelltest")))
        return trimmed;
    QString label = trimmed;
    if (label.isEmpty())
        label = QStringLiteral("Teil ") + (part > 0 ? QString::number(part) : typeId);
    // The label is added after arg() has run, so a "%1" within a title is left alone.
    return QStringLiteral("Modelltest %1 \u00b7 ").arg(modelltest) + label;
}

ExamCatalogItem examCatalogItemFromType(
    const QList<ExerciseAttempt> &history, int modelltest, const QString &moduleKey, const ExerciseType &type)
{
    // The guard is needed because constFirst() requires a non-empty list. The attempt is copied
    // out before the sorted temporary goes away.
    std::optional<ExerciseAttempt> newest;
    if (!history.isEmpty())
        newest = sortAttemptsNewestFirst(history).constFirst();

    // The picture for this model test and Teil comes first; the type's own image is the fallback.
    QString image = AppAssets::examTeilImage(modelltest, moduleKey, teilNumberFor(type)).value_or(QString());
    if (image.isEmpty())
        image = type.imagePath;

    ExamCatalogItem item;
    // For example "lesen-mt2-t3"; unique as long as type ids are unique within their module.
    item.id = moduleKey + QStringLiteral("-mt") + QString::number(modelltest) + QStringLiteral("-t") + type.id;
    item.moduleId = moduleKey;
    item.modelltestId = modelltest;
    item.teilId = type.id;
    item.title = examCatalogDisplayTitle(modelltest, type.part, type.id, type.title);
    item.source = ExamItemSource::officialVesk;
    item.status = statusFor(type, history);
    // The newest attempt's score, not the best one. Without an attempt it stays empty, which keeps
    // "never tried" apart from a score of 0.
    item.scorePercent = newest ? std::optional<int>(newest->score) : std::nullopt;
    item.lastAttemptAt = parseDate(newest);
    item.durationMinutes = type.durationMinutes;
    item.isOfficial = true;
    item.imagePath = image;
    return item;
}

QList<ExamCatalogItem> expandModuleTypesAcrossModelltests(
    const QHash<QString, QList<ExerciseAttempt>> &histories, const QString &moduleKey, const QList<ExerciseType> &types)
{
    QList<ExamCatalogItem> items;
    items.reserve(types.size() * modelltestCount);
    for (int modelltest = 1; modelltest <= modelltestCount; ++modelltest) {
        // A type without an entry in `histories` gets an empty list and so counts as never
        // attempted.
        for (const ExerciseType &type : types)
            items.append(examCatalogItemFromType(histories.value(type.id), modelltest, moduleKey, type));
    }
    std::stable_sort(items.begin(), items.end(), byModelltestThenTeil);
    return items;
}

QList<ExamCatalogItem> orderExamCatalogItems(const QList<ExamCatalogItem> &items)
{
    QList<ExamCatalogItem> ordered;
    ordered.reserve(items.size());
    for (const QString &moduleKey : examCatalogModuleOrder()) {
        QList<ExamCatalogItem> module;
        for (const ExamCatalogItem &item : items) {
            if (item.moduleId == moduleKey)
                module.append(item);
        }
        std::stable_sort(module.begin(), module.end(), byModelltestThenTeil);
        ordered.append(module);
    }
    return ordered;
}

QList<ExamCatalogItem> filterExamItems(const QList<ExamCatalogItem> &items, const std::optional<QString> &moduleFilter,
    const QString &query, ExamSort sort, std::optional<ExamItemSource> sourceFilter,
    std::optional<ExamItemStatus> statusFilter)
{
    const QString needle = query.trimmed().toLower();
    QList<ExamCatalogItem> kept;
    for (const ExamCatalogItem &item : items) {
        // An empty module filter means the same as none.
        if (moduleFilter && !moduleFilter->isEmpty() && item.moduleId != *moduleFilter)
            continue;
        if (statusFilter && item.status != *statusFilter)
            continue;
        if (sourceFilter && item.source != *sourceFilter)
            continue;
        if (!needle.isEmpty()) {
            // The spaces keep the end of one field from forming a match with the start of the
            // next. The query " LESEN " becomes "lesen" and matches through the module id.
            const QString haystack
                = (item.title + QLatin1Char(' ') + item.moduleId + QLatin1Char(' ') + examItemSourceName(item.source))
                      .toLower();
            if (!haystack.contains(needle))
                continue;
        }
        kept.append(item);
    }

    switch (sort) {
    case ExamSort::recent:
        std::stable_sort(kept.begin(), kept.end(),
            [](const ExamCatalogItem &a, const ExamCatalogItem &b) { return recentKey(a) > recentKey(b); });
        break;
    case ExamSort::name:
        std::stable_sort(kept.begin(), kept.end(),
            [](const ExamCatalogItem &a, const ExamCatalogItem &b) { return a.title < b.title; });
        break;
    case ExamSort::score:
        // The -1 places items without a score behind those that scored 0.
        std::stable_sort(kept.begin(), kept.end(), [](const ExamCatalogItem &a, const ExamCatalogItem &b) {
            return a.scorePercent.value_or(-1) > b.scorePercent.value_or(-1);
        });
        break;
    case ExamSort::todo:
        std::stable_sort(kept.begin(), kept.end(),
            [](const ExamCatalogItem &a, const ExamCatalogItem &b) { return todoRank(a.status) < todoRank(b.status); });
        break;
    }
    return kept;
}

QList<ExamModuleGroup> groupExamItemsByModule(const QList<ExamCatalogItem> &items)
{
    QList<ExamModuleGroup> groups;
    for (const QString &moduleKey : examCatalogModuleOrder()) {
        QList<ExamCatalogItem> module;
        // Items keep their incoming order within the group, so a sort applied before the grouping
        // survives it.
        for (const ExamCatalogItem &item : items) {
            if (item.moduleId == moduleKey)
                module.append(item);
        }
        if (!module.isEmpty())
            groups.append(ExamModuleGroup(moduleKey, std::move(module)));
    }
    return groups;
}

} // namespace vesk
