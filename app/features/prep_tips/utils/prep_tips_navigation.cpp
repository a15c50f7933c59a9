#include "features/prep_tips/utils/prep_tips_navigation.h"

#include "core/router/router.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

std::optional<QString> PrepTipsSkills::fromModuleId(const QString &moduleId)
{
    if (moduleId == QLatin1String("listening") || moduleId == hoeren || moduleId == QStringLiteral("hören"))
        return hoeren;
    if (moduleId == QLatin1String("reading") || moduleId == lesen)
        return lesen;
    if (moduleId == sprachbausteine)
        return sprachbausteine;
    if (moduleId == QLatin1String("writing") || moduleId == schreiben)
        return schreiben;
    if (moduleId == QLatin1String("speaking") || moduleId == sprechen)
        return sprechen;
    return std::nullopt;
}

namespace {

// A whole decimal number as written, without spaces around it (QString::toInt would accept them).
std::optional<int> parseTeil(const QString &text)
{
    if (text.isEmpty() || text.trimmed() != text)
        return std::nullopt;
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

std::optional<QVariantMap> PrepTipsNavigation::routeParameters(const QString &moduleId, const QString &teil)
{
    const auto skill = PrepTipsSkills::fromModuleId(moduleId);
    const auto number = parseTeil(teil);
    if (!skill || !number || *number <= 0)
        return std::nullopt;
    return QVariantMap{{QStringLiteral("skill"), *skill}, {QStringLiteral("teil"), QString::number(*number)}};
}

void PrepTipsNavigation::openForModule(Router *router, const QString &moduleId, const QString &teil)
{
    const auto parameters = routeParameters(moduleId, teil);
    if (!parameters) {
        VkSnackBar::showInfo(TextKey(QT_TRID_NOOP("prepTipsUnavailable")));
        return;
    }
    if (router)
        router->pushNamed(QStringLiteral("prepTips"), *parameters);
}

} // namespace vesk
