#pragma once

#include "core/providers/providers.h"
#include "features/exams/domain/exam_catalog_item.h"
#include "features/exams/services/exams_service.h"

#include <QList>

#include <memory>

namespace vesk {

// The catalogue's service with one loader pair per module that offers its Teile. Each loader
// reads its module's service from the container when it runs, and awaits the active model test.
extern const Provider<std::shared_ptr<ExamsService>> examsServiceProvider;

// The composed catalogue, cached until a session change, entering or leaving "/exams", or the
// exams page's Retry invalidates it.
extern const FutureProvider<QList<ExamCatalogItem>> examsCatalogProvider;

} // namespace vesk
