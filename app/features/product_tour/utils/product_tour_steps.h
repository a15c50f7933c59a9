#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace vesk {

// The tour's steps, in tour order.
enum class ProductTourStep {
    homeObjective,
    homeModules,
    horenIntro,
    horenType,
    horenConfig,
    horenExercise,
    lesenIntro,
    lesenType,
    lesenConfig,
    lesenExercise,
    schreibenIntro,
    schreibenType,
    schreibenConfig,
    schreibenExercise,
    sprachbausteineIntro,
    sprachbausteineType,
    sprachbausteineConfig,
    sprachbausteineExercise,
    score,
};

// A step and the named route (with its query) that shows its page.
struct ProductTourStepInfo {
    ProductTourStep step;
    QString routeName;
    QMap<QString, QString> queryParameters;

    bool operator==(const ProductTourStepInfo &) const = default;
};

inline constexpr int productTourStepCount = 19;

// The steps table, indexed by the state's stepIndex.
[[nodiscard]] const QList<ProductTourStepInfo> &productTourSteps();

} // namespace vesk
