#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vesk {

// The learner's language choice, kept under "selected_locale" as a bare language code.
class L10nService {
public:
    static inline const QString preferenceKey = QStringLiteral("selected_locale");

    // The stored code as it stands (no check), or nothing when none is stored.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> getSavedLocale();
    // Stores the canonical language code of `languageCode` ("iw" is stored as "he").
    [[nodiscard]] static QCoro::Task<void> saveLocale(QString languageCode);
};

} // namespace vesk
