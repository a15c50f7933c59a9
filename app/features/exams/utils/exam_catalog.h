#pragma once

#include "features/exams/domain/exam_catalog_item.h"
#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk {

// The one module order of the catalogue, its groups and the "/exams" routes.
[[nodiscard]] const QStringList &examCatalogModuleOrder();

// "Modelltest <n> · <label>", unless the title already names its model test.
[[nodiscard]] QString examCatalogDisplayTitle(int modelltest, int part, const QString &typeId, const QString &title);

// One item of model test `modelltest` from a module's type and that type's attempt history.
[[nodiscard]] ExamCatalogItem examCatalogItemFromType(
    const QList<ExerciseAttempt> &history, int modelltest, const QString &moduleKey, const ExerciseType &type);

// Every type once per model test (1 and 2), ordered by model test, then type id as text.
[[nodiscard]] QList<ExamCatalogItem> expandModuleTypesAcrossModelltests(
    const QHash<QString, QList<ExerciseAttempt>> &histories, const QString &moduleKey,
    const QList<ExerciseType> &types);

// Module order, then model test, then type id as text; items of unknown modules are dropped.
[[nodiscard]] QList<ExamCatalogItem> orderExamCatalogItems(const QList<ExamCatalogItem> &items);

// What the exams page shows: the items that pass every filter, sorted stably by `sort`.
[[nodiscard]] QList<ExamCatalogItem> filterExamItems(const QList<ExamCatalogItem> &items,
    const std::optional<QString> &moduleFilter, const QString &query, ExamSort sort,
    std::optional<ExamItemSource> sourceFilter = std::nullopt,
    std::optional<ExamItemStatus> statusFilter = std::nullopt);

// One group per module that has items, in module order.
[[nodiscard]] QList<ExamModuleGroup> groupExamItemsByModule(const QList<ExamCatalogItem> &items);

} // namespace vesk
