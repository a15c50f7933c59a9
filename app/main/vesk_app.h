#pragma once

#include "core/localization/l10n/app_localizations.h"
#include "core/providers/providers.h"
#include "core/router/router.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace vesk {

class SessionEvents;

// The root of the application: activates the binders the features registered, holds the router,
// reacts to the session's turns (dropping the session's providers) and applies the chosen
// language. Created once by VeskAppRoot.qml.
class VeskApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::Router *router READ router CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QStringList supportedLanguages READ supportedLanguages CONSTANT)

public:
    explicit VeskApp(QObject *parent = nullptr);
    ~VeskApp() override;

    [[nodiscard]] Router *router() const { return m_router.get(); }
    [[nodiscard]] QString title() const { return QStringLiteral("Kolvani"); }
    // The language the interface shows (German for an unsupported choice).
    [[nodiscard]] QString language() const { return m_translators.language(); }
    [[nodiscard]] QStringList supportedLanguages() const { return AppLocalizations::supportedLanguages(); }

    // The binders' names, in the order they were activated.
    [[nodiscard]] const QStringList &activatedBinders() const { return m_binderNames; }

Q_SIGNALS:
    void languageChanged();

private:
    void activateBinders(ProviderContainer &container);
    void installSessionHooks(ProviderContainer &container);
    void applyLanguage(const QString &code);

    std::vector<ProviderSubscription> m_subscriptions;
    QStringList m_binderNames;
    std::shared_ptr<Router> m_router;
    std::shared_ptr<SessionEvents> m_sessionEvents;
    LanguageTranslators m_translators;
};

} // namespace vesk
