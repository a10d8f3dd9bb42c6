#pragma once

#include <QFontMetrics>

#include <algorithm>

// Sizes shared by the ribbon's controls, so that large buttons, stacks and captions line up.
namespace zantry::ribbon {

inline constexpr int kLargeIcon = 32;
inline constexpr int kButtonPadding = 3;
inline constexpr int kIconTextGap = 5;
// Where a large button's caption starts, below its icon.
inline constexpr int kLargeCaptionTop = kButtonPadding + 2 + kLargeIcon + 5;
// The largest small icon a theme asks for; the ribbon keeps its height when icons grow to it.
inline constexpr int kLargestSmallIcon = 20;

inline int smallRowHeight(const QFontMetrics& fm, int icon) {
    return std::max(icon, fm.height()) + 6;
}

// The height of a group's controls: three small rows, or a large icon over two caption lines.
inline int contentHeight(const QFontMetrics& fm) {
    return std::max(3 * smallRowHeight(fm, kLargestSmallIcon),
                    2 * kButtonPadding + 2 + kLargeIcon + 6 + 2 * fm.height() + 2);
}

}  // namespace zantry::ribbon
