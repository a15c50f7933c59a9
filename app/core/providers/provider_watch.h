#pragma once

#include "core/providers/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vesk {

// QML's view of one named provider of the app's container, or of one member of a named family:
//
//   ProviderWatch { id: home; provider: "homeData" }
//   ProviderWatch { id: attempts; provider: "listeningAttempts"; argument: page.teilId }
//   VkAsyncStateBody { loading: home.loading; hasError: home.hasError; errorKey: home.errorKey;
//                      errorArguments: home.errorArguments; value: home.value; onRetry: home.refresh() }
//
// `value` is the data converted by the provider's QML converter (kept while a reload runs). An
// error shows as a message key with its arguments (networkErrorToL10n: never an exception's
// developer text), which the page translates with qsTrId (VkTexts.text), and `noInternet` tells
// the network layer's no-connection error apart. A family waits, showing nothing, until its
// argument is set. An unknown name or a missing container shows as the generic error.
class ProviderWatch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY argumentChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY errorChanged)
    Q_PROPERTY(QStringList errorArguments READ errorArguments NOTIFY errorChanged)
    Q_PROPERTY(bool noInternet READ noInternet NOTIFY errorChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    explicit ProviderWatch(QObject *parent = nullptr);
    ~ProviderWatch() override;

    [[nodiscard]] QString provider() const { return m_provider; }
    void setProvider(const QString &provider);
    [[nodiscard]] QVariant argument() const { return m_argument; }
    void setArgument(const QVariant &argument);
    [[nodiscard]] bool loading() const { return m_shown.loading; }
    [[nodiscard]] bool hasError() const { return m_shown.hasError; }
    [[nodiscard]] QString errorKey() const { return m_shown.errorKey; }
    [[nodiscard]] QStringList errorArguments() const { return m_shown.errorArguments; }
    [[nodiscard]] bool noInternet() const { return m_shown.noInternet; }
    [[nodiscard]] QVariant value() const { return m_shown.value; }

    // Invalidates the provider: it loads again (keeping its value meanwhile).
    Q_INVOKABLE void refresh();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void providerChanged();
    void argumentChanged();
    void loadingChanged();
    void errorChanged();
    void valueChanged();

private:
    struct Shown {
        bool loading = false;
        bool hasError = false;
        QString errorKey;
        QStringList errorArguments;
        bool noInternet = false;
        QVariant value;
    };

    void attach();
    void update();
    void fail(const QString &why);
    void apply(const detail::ErasedState &state);

    QString m_provider;
    QVariant m_argument;
    bool m_complete = false;
    bool m_pageGone = false; // its router page is gone: it follows its provider no more
    std::weak_ptr<detail::ElementBase> m_element;
    ProviderSubscription m_subscription;
    Shown m_shown;
};

} // namespace vesk
