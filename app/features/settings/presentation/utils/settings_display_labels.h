#pragma once

#include "core/localization/text_key.h"
#include "core/theme/theme_mode_storage.h"

#include <QString>

namespace vesk {

// "First Last" from the trimmed names; one name alone without a stray blank; empty without names.
[[nodiscard]] QString settingsUserDisplayName(const QString &firstName, const QString &lastName);
// The first UTF-16 unit of each trimmed name, upper-cased (one letter may become two); "?" when
// both names are empty. The peer speaking rooms name the local participant with it too.
[[nodiscard]] QString settingsUserInitials(const QString &firstName, const QString &lastName);
// The text id of a theme mode's name.
[[nodiscard]] QString themeModeDisplayLabel(ThemeMode mode);
// The name of the language of `languageCode` (its deprecated forms count as the current one) in
// the active language; any language the app does not offer shows its code.
[[nodiscard]] TextKey localeDisplayLabel(const QString &languageCode);

} // namespace vesk
