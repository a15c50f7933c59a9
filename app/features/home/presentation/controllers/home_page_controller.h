#pragma once

#include "core/analytics/analytics_service.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "features/home/data/models/home_data.h"
#include "shared/models/user/user_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// The home page's handle on its data: which of skeleton, error and dashboard it shows, the
// progress and the learner's first name, and where its buttons lead.
//
// A reload keeps what is shown (the dashboard with its old numbers, or the error) until its
// result arrives: the skeleton is only for the very first load.
class HomePageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "skeleton", "error" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(vesk::HomeData data READ data NOTIFY dataChanged)
    // A reload runs behind what is shown.
    Q_PROPERTY(bool reloading READ reloading NOTIFY reloadingChanged)
    // The stored user's first name, trimmed; empty while there is none (the page then greets
    // with its fallback).
    Q_PROPERTY(QString firstName READ firstName NOTIFY firstNameChanged)

public:
    explicit HomePageController(QObject *parent = nullptr);
    ~HomePageController() override;

    // Tests: another container (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] HomeData data() const { return m_data; }
    [[nodiscard]] bool reloading() const { return m_reloading; }
    [[nodiscard]] QString firstName() const { return m_firstName; }

    // Pull-to-refresh: the stored user and the progress load again; returns at once.
    Q_INVOKABLE void refresh();
    // The error's retry: the progress loads again.
    Q_INVOKABLE void retry();
    // The session of the day's module.
    Q_INVOKABLE void startSession();
    // The practice hub.
    Q_INVOKABLE void chooseOther();
    // The exam catalogue.
    Q_INVOKABLE void takeExam();
    // A module's hub (an attempt row); an id no route serves does nothing.
    Q_INVOKABLE void openModule(const QString &moduleId);

    // The route a module id opens: "horen" the listening hub, "sprechen" the peer speaking hub,
    // "sprechen_teile" the speaking hub, "lesen", "schreiben", "sprachbausteine" theirs.
    [[nodiscard]] static std::optional<QString> routeNameForModule(const QString &moduleId);
    // The module an opening is reported as; the speaking hubs are not reported.
    [[nodiscard]] static std::optional<AnalyticsModule> analyticsModuleFor(const QString &moduleId);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void phaseChanged();
    void dataChanged();
    void reloadingChanged();
    void firstNameChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    void showHomeData(const AsyncValue<HomeData> &value);
    void showUser(const AsyncValue<std::optional<UserModel>> &value);
    void setPhase(const QString &phase);
    void setReloading(bool reloading);

    ProviderContainer *m_container = nullptr;
    std::optional<ProviderSubscription> m_homeSubscription;
    std::optional<ProviderSubscription> m_userSubscription;
    QString m_phase = QStringLiteral("skeleton");
    HomeData m_data;
    bool m_reloading = false;
    QString m_firstName;
};

} // namespace vesk
