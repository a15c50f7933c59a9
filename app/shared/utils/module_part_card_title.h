#pragma once

#include <QString>

namespace vesk {

// The heading of a Teil card: label and title joined by `separator`, without repeating the
// label when the title already carries it ("Teil 1: Anzeigen") or names the same Teil
// ("Partie 3" under the label "Teil 3").
[[nodiscard]] QString modulePartCardTitle(
    const QString &label, const QString &title, const QString &separator = QStringLiteral(" : "));

} // namespace vesk
