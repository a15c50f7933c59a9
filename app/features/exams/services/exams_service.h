#pragma once

#include "features/exams/domain/exam_catalog_item.h"
#include "shared/models/exercise_attempt.h"
#include "shared/models/exercise_type.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace vesk {

// A module's Teile, and one Teil's attempt history, as the catalogue reads them.
using ExamTypeLoader = std::function<QCoro::Task<QList<ExerciseType>>()>;
using ExamAttemptLoader = std::function<QCoro::Task<QList<ExerciseAttempt>>(QString)>;

// Composes the exam catalogue from the modules' loaders, keyed by module key. A module without
// loaders, or whose loader fails, adds nothing; the catalogue itself never fails.
class ExamsService {
public:
    ExamsService(QHash<QString, ExamTypeLoader> typeLoaders, QHash<QString, ExamAttemptLoader> attemptLoaders)
        : m_typeLoaders(std::move(typeLoaders))
        , m_attemptLoaders(std::move(attemptLoaders))
    {
    }

    // Every module's items, in catalogue order. Keep the service alive until it completes.
    [[nodiscard]] QCoro::Task<QList<ExamCatalogItem>> getCatalog() const;
    // The same, read in turns of the event loop as long as `wanted` says so: a catalogue no
    // longer wanted (its page gone, its container destroyed) reads nothing more, and what it
    // returns is to be dropped.
    [[nodiscard]] QCoro::Task<QList<ExamCatalogItem>> getCatalog(std::function<bool()> wanted) const;

private:
    [[nodiscard]] QCoro::Task<QList<ExamCatalogItem>> loadModuleItems(
        QString moduleKey, std::function<bool()> wanted) const;

    QHash<QString, ExamTypeLoader> m_typeLoaders;
    QHash<QString, ExamAttemptLoader> m_attemptLoaders;
};

} // namespace vesk
