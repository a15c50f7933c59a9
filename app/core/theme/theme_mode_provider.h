#pragma once

#include "core/providers/providers.h"
#include "core/theme/theme_mode_storage.h"

#include <memory>

namespace vesk {

// The learner's theme mode. Starts as system at once and takes the stored mode once it has
// been read, on the next turn of the event loop; a mode chosen before that wins over it.
class ThemeModeNotifier : public Notifier<ThemeMode> {
    Q_OBJECT
public:
    // Without storage the mode lives for the process only.
    explicit ThemeModeNotifier(std::unique_ptr<ThemeModeStorage> storage);

    [[nodiscard]] bool storedModeRead() const { return m_storedModeRead; }

    // Takes effect at once, then is written. A failed write leaves the mode in effect for this
    // process only.
    void setThemeMode(ThemeMode mode);

private:
    void readStoredMode();

    std::unique_ptr<ThemeModeStorage> m_storage;
    bool m_storedModeRead = false;
    bool m_chosenBeforeRead = false;
};

// Not disposed automatically: the mode lives as long as the container. QML sees its state as
// the stored text ("system", "light", "dark").
extern const NotifierProvider<ThemeModeNotifier> themeModeProvider;

} // namespace vesk
