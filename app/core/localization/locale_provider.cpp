#include "core/localization/locale_provider.h"

#include "core/localization/l10n/l10n_service.h"
#include "core/utils/run_detached.h"

#include <QPointer>

namespace vesk {

LocaleNotifier::LocaleNotifier()
    : Notifier<QString>(QStringLiteral("de"))
{
    runDetached(loadSaved(), QStringLiteral("reading the saved language"));
}

QCoro::Task<void> LocaleNotifier::loadSaved()
{
    QPointer<LocaleNotifier> self(this);
    std::optional<QString> saved;
    try {
        saved = co_await L10nService::getSavedLocale();
    } catch (...) {
        co_return; // a failed read leaves German
    }
    // A choice made while the stored one was read wins over it.
    if (self && saved && !self->m_changedByUser)
        self->setState(*saved);
}

void LocaleNotifier::changeLocale(const QString &languageCode)
{
    m_changedByUser = true;
    setState(languageCode);
    runDetached(L10nService::saveLocale(languageCode), QStringLiteral("saving the language"));
}

const NotifierProvider<LocaleNotifier> localeProvider{
    "locale", [](Ref &) { return std::make_unique<LocaleNotifier>(); }};

} // namespace vesk
