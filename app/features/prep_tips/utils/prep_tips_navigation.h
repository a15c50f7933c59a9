#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace vesk {

class Router;

// The five skills that have tip sheets, as the "skill" path parameter names them.
struct PrepTipsSkills {
    static inline const QString hoeren = QStringLiteral("hoeren");
    static inline const QString lesen = QStringLiteral("lesen");
    static inline const QString sprachbausteine = QStringLiteral("sprachbausteine");
    static inline const QString schreiben = QStringLiteral("schreiben");
    static inline const QString sprechen = QStringLiteral("sprechen");

    // The skill of a module id ("listening", "hoeren" and "hören" are "hoeren", ...); none for
    // any other id, also for another spelling such as "Listening".
    [[nodiscard]] static std::optional<QString> fromModuleId(const QString &moduleId);
};

// How a module opens the tip sheet of one of its Teile.
struct PrepTipsNavigation {
    // The path parameters of route "prepTips" ("skill", "teil" in decimal) for a module id and a
    // Teil text; none when the module has no skill or the Teil is not a number above 0.
    [[nodiscard]] static std::optional<QVariantMap> routeParameters(const QString &moduleId, const QString &teil);
    // Pushes the sheet's route, or shows the "no tips" notice and pushes nothing. Whether the
    // sheet exists is for the detail page to find out.
    static void openForModule(Router *router, const QString &moduleId, const QString &teil);
};

} // namespace vesk
