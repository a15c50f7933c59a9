#pragma once

#include "core/providers/providers.h"

#include <QString>

namespace vesk {

// The chosen language code. Starts as German and is never empty, so the system's language is
// never consulted; the stored choice replaces it once read, unchecked (the interface then shows
// German for a code it does not support).
class LocaleNotifier : public Notifier<QString> {
    Q_OBJECT
public:
    LocaleNotifier();

    // Takes effect at once; the choice is stored in the background.
    void changeLocale(const QString &languageCode);

private:
    QCoro::Task<void> loadSaved();
    bool m_changedByUser = false;
};

extern const NotifierProvider<LocaleNotifier> localeProvider;

} // namespace vesk
