#include "features/product_tour/utils/product_tour_steps.h"

namespace vesk {

const QList<ProductTourStepInfo> &productTourSteps()
{
    using S = ProductTourStep;
    // Reading walks Teil 2, the other modules Teil 1; the score page lives in the reading branch.
    const QMap<QString, QString> none;
    const auto config = [](const char *teil) { return QMap<QString, QString>{{"type", QString::fromLatin1(teil)}}; };
    const auto exercise = [](const char *teil) {
        return QMap<QString, QString>{{"type", QString::fromLatin1(teil)}, {"timed", QStringLiteral("false")}};
    };
    static const QList<ProductTourStepInfo> steps{
        {S::homeObjective, QStringLiteral("home"), none},
        {S::homeModules, QStringLiteral("home"), none},
        {S::horenIntro, QStringLiteral("listening"), none},
        {S::horenType, QStringLiteral("listening"), none},
        {S::horenConfig, QStringLiteral("listeningConfig"), config("1")},
        {S::horenExercise, QStringLiteral("listeningExercise"), exercise("1")},
        {S::lesenIntro, QStringLiteral("reading"), none},
        {S::lesenType, QStringLiteral("reading"), none},
        {S::lesenConfig, QStringLiteral("readingConfig"), config("2")},
        {S::lesenExercise, QStringLiteral("readingExercise"), exercise("2")},
        {S::schreibenIntro, QStringLiteral("writing"), none},
        {S::schreibenType, QStringLiteral("writing"), none},
        {S::schreibenConfig, QStringLiteral("writingConfig"), config("1")},
        {S::schreibenExercise, QStringLiteral("writingExercise"), exercise("1")},
        {S::sprachbausteineIntro, QStringLiteral("sprachbausteine"), none},
        {S::sprachbausteineType, QStringLiteral("sprachbausteine"), none},
        {S::sprachbausteineConfig, QStringLiteral("sprachbausteineConfig"), config("1")},
        {S::sprachbausteineExercise, QStringLiteral("sprachbausteineExercise"), exercise("1")},
        {S::score, QStringLiteral("productTourScore"), none},
    };
    return steps;
}

} // namespace vesk
