#pragma once

#include <QSizeF>

namespace vesk {

// Sign-in and onboarding use their two-pane layout on a finite, landscape window at least
// 1024 wide (a square window stays single-pane).
[[nodiscard]] bool useAuthWideSplitLayout(const QSizeF &size);

// The onboarding's call-to-action buttons stand in a row from a width of 520.
[[nodiscard]] bool useOnboardingCtaRowLayout(qreal width);

} // namespace vesk
