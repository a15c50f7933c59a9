#pragma once

#include "features/sprachbausteine/domain/entities/luckentext_teil.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_correction_item.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace vesk {

// The words a correction row is written in; rows are stored with the attempt as shown.
struct SprachbausteineCorrectionTexts {
    std::function<QString(int position)> gapLabel; // "Lücke 3"
    QString noAnswer; // "Keine Antwort"

    // The texts of the language installed now (sprachbausteineResultGapLabel, sprachbausteineNoAnswer).
    [[nodiscard]] static SprachbausteineCorrectionTexts current();
};

// One row per gap of the Teil, in its order: the learner's choice and the expected one as their
// contents, and the verdict by id.
[[nodiscard]] QList<SprachbausteineCorrectionItem> buildSprachbausteineCorrections(
    const QMap<QString, QString> &answers, const SprachbausteineCorrectionTexts &texts, const LuckentextTeil &teil);

} // namespace vesk
