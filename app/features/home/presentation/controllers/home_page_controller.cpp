#include "features/home/presentation/controllers/home_page_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/home/domain/home_providers.h"

namespace vesk {

HomePageController::HomePageController(QObject *parent)
    : QObject(parent)
{
}

HomePageController::~HomePageController() = default;

ProviderContainer *HomePageController::container() const
{
    return m_container ? m_container : appContainer();
}

void HomePageController::componentComplete()
{
    ProviderContainer *owner = container();
    if (!owner) {
        setPhase(QStringLiteral("error"));
        return;
    }
    m_homeSubscription.emplace(owner->listen(
        homeDataProvider, [this](const auto &, const AsyncValue<HomeData> &next) { showHomeData(next); }));
    m_userSubscription.emplace(owner->listen(userFromSecureStorageProvider,
        [this](const auto &, const AsyncValue<std::optional<UserModel>> &next) { showUser(next); }));
    showHomeData(owner->read(homeDataProvider));
    showUser(owner->read(userFromSecureStorageProvider));
}

void HomePageController::showHomeData(const AsyncValue<HomeData> &value)
{
    if (value.hasError()) {
        setReloading(false);
        setPhase(QStringLiteral("error"));
        return;
    }
    if (value.hasValue()) {
        if (!(*value.value() == m_data) || m_phase != QLatin1String("data")) {
            m_data = *value.value();
            Q_EMIT dataChanged();
        }
        setReloading(value.isLoading());
        setPhase(QStringLiteral("data"));
        return;
    }
    // Loading without data: the first load shows the skeleton; a reload after an error keeps
    // the error on screen until its result.
    setReloading(m_phase != QLatin1String("skeleton"));
}

void HomePageController::showUser(const AsyncValue<std::optional<UserModel>> &value)
{
    QString name;
    if (!value.hasError() && value.hasValue() && value.value()->has_value())
        name = (*value.value())->firstName.trimmed();
    if (name != m_firstName) {
        m_firstName = name;
        Q_EMIT firstNameChanged();
    }
}

void HomePageController::setPhase(const QString &phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void HomePageController::setReloading(bool reloading)
{
    if (reloading == m_reloading)
        return;
    m_reloading = reloading;
    Q_EMIT reloadingChanged();
}

void HomePageController::refresh()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    owner->invalidate(userFromSecureStorageProvider);
    owner->invalidate(homeDataProvider);
}

void HomePageController::retry()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(homeDataProvider);
}

void HomePageController::startSession()
{
    openModule(m_data.sessionOfDay.moduleId);
}

void HomePageController::chooseOther()
{
    if (Router *router = rootNavigator().router())
        router->goNamed(QStringLiteral("ueben"));
}

void HomePageController::takeExam()
{
    if (Router *router = rootNavigator().router())
        router->goNamed(QStringLiteral("exams"));
}

void HomePageController::openModule(const QString &moduleId)
{
    const auto route = routeNameForModule(moduleId);
    if (!route)
        return;
    ProviderContainer *owner = container();
    if (const auto module = analyticsModuleFor(moduleId); module && owner) {
        try {
            runDetached(owner->read(analyticsServiceProvider)
                            ->logModuleOpened(owner->read(isProductTourForAnalyticsProvider), *module,
                                owner->read(analyticsSessionTypeProvider)),
                QStringLiteral("module_opened"));
        } catch (const std::exception &error) {
            // A report that cannot even start must not keep the learner on home.
            qWarning().noquote() << "Home: the module_opened event failed:" << error.what();
        }
    }
    if (Router *router = rootNavigator().router())
        router->goNamed(*route);
}

std::optional<QString> HomePageController::routeNameForModule(const QString &moduleId)
{
    if (moduleId == QLatin1String("horen"))
        return QStringLiteral("listening");
    if (moduleId == QLatin1String("sprechen"))
        return QStringLiteral("speakingPeer");
    if (moduleId == QLatin1String("sprechen_teile"))
        return QStringLiteral("speaking");
    if (moduleId == QLatin1String("lesen"))
        return QStringLiteral("reading");
    if (moduleId == QLatin1String("schreiben"))
        return QStringLiteral("writing");
    if (moduleId == QLatin1String("sprachbausteine"))
        return QStringLiteral("sprachbausteine");
    return std::nullopt;
}

std::optional<AnalyticsModule> HomePageController::analyticsModuleFor(const QString &moduleId)
{
    if (moduleId == QLatin1String("horen"))
        return AnalyticsModule::listening;
    if (moduleId == QLatin1String("lesen"))
        return AnalyticsModule::reading;
    if (moduleId == QLatin1String("schreiben"))
        return AnalyticsModule::writing;
    if (moduleId == QLatin1String("sprachbausteine"))
        return AnalyticsModule::sprachbausteine;
    return std::nullopt;
}

} // namespace vesk
