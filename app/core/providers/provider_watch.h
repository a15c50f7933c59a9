#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vesk {

// QML's view of one named provider of the app's container:
//
//   ProviderWatch { id: home; provider: "homeData" }
//   VkAsyncStateBody { loading: home.loading; error: home.error; onRetry: home.refresh() }
//
// `value` is the data converted by the provider's QML converter (kept while a reload runs);
// `error` is the error's message text, empty when there is none. An unknown name or a missing
// container shows as an error.
class ProviderWatch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    explicit ProviderWatch(QObject *parent = nullptr);
    ~ProviderWatch() override;

    [[nodiscard]] QString provider() const { return m_provider; }
    void setProvider(const QString &provider);
    [[nodiscard]] bool loading() const { return m_state.loading; }
    [[nodiscard]] QString error() const { return m_state.error; }
    [[nodiscard]] bool hasError() const { return m_state.hasError; }
    [[nodiscard]] QVariant value() const { return m_state.value; }

    // Invalidates the provider: it loads again (keeping its value meanwhile).
    Q_INVOKABLE void refresh();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void providerChanged();
    void loadingChanged();
    void errorChanged();
    void valueChanged();

private:
    void attach();
    void update();
    void apply(detail::ErasedState state);

    QString m_provider;
    bool m_complete = false;
    std::weak_ptr<detail::ElementBase> m_element;
    ProviderSubscription m_subscription;
    detail::ErasedState m_state;
};

} // namespace vesk
