#pragma once

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace vesk::platform {
class AnalyticsPlugin;
}

namespace vesk {

// An event's parameters in the order they were given. An invalid or null value means absent.
using AnalyticsParameters = QList<QPair<QString, QVariant>>;

// Where events go.
class AnalyticsAdapter {
public:
    virtual ~AnalyticsAdapter() = default;
    [[nodiscard]] virtual QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters) = 0;
    [[nodiscard]] virtual QCoro::Task<void> logScreenView(QString screenName, QString screenClass) = 0;
};

// The analytics client (the vesk.analytics plugin). Absent values are dropped, texts and numbers
// kept, every other value (booleans too) sent as its text: "true", "false".
class FirebaseAnalyticsAdapter final : public AnalyticsAdapter {
public:
    // `plugin` must outlive the adapter.
    explicit FirebaseAnalyticsAdapter(platform::AnalyticsPlugin &plugin);

    [[nodiscard]] QCoro::Task<void> logEvent(QString name, AnalyticsParameters parameters) override;
    [[nodiscard]] QCoro::Task<void> logScreenView(QString screenName, QString screenClass) override;

    // What the client receives for `parameters`.
    [[nodiscard]] static QVariantMap clientParameters(const AnalyticsParameters &parameters);

private:
    platform::AnalyticsPlugin &m_plugin;
};

// Drops everything: the adapter while the analytics client is not initialised (always, with the
// shipped placeholder options).
class NoopAnalyticsAdapter final : public AnalyticsAdapter {
public:
    [[nodiscard]] QCoro::Task<void> logEvent(QString, AnalyticsParameters) override { co_return; }
    [[nodiscard]] QCoro::Task<void> logScreenView(QString, QString) override { co_return; }
};

// Absent: invalid or null.
[[nodiscard]] bool isAbsentAnalyticsValue(const QVariant &value);
[[nodiscard]] bool isAnalyticsNumber(const QVariant &value);

} // namespace vesk
