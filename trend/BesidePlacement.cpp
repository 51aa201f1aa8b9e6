/*
 * Works out where a window goes beside a panel: the wanted size is cut to the screen, one
 * candidate is built on each side, and the largest meeting the minimum wins. Failing that, the
 * panel shifts left or the window overlaps it.
 */
#include "trend/BesidePlacement.h"

#include <algorithm>
#include <array>

namespace zw {

namespace {

int clampTo(int at, int size, int from, int to)
{
    // Keeps a span of size inside from..to, and from wins when it cannot fit: at 900, size 300,
    // from 0, to 1000 gives 700.
    return std::max(from, std::min(at, to - size));
}

} // namespace

Placement placeBeside(const ScreenRect& panel, int width, int height, int minWidth, int minHeight,
                      const ScreenRect& screen, int gap)
{
    const int wide = std::min(width, screen.width);
    const int high = std::min(height, screen.height);
    const int beside = clampTo(panel.y, high, screen.y, screen.bottom());
    const int under = clampTo(panel.x, wide, screen.x, screen.right());
    const int roomRight = screen.right() - panel.right() - gap;
    const int roomLeft = panel.x - gap - screen.x;
    const int roomBelow = screen.bottom() - panel.bottom() - gap;
    const int roomAbove = panel.y - gap - screen.y;
    // Each side's extent is cut to the room there, which may be below zero; the minimum check
    // below rejects those sides.
    const std::array<ScreenRect, 4> sides{
        ScreenRect{panel.right() + gap, beside, std::min(wide, roomRight), high},
        ScreenRect{panel.x - gap - std::min(wide, roomLeft), beside, std::min(wide, roomLeft), high},
        ScreenRect{under, panel.bottom() + gap, wide, std::min(high, roomBelow)},
        ScreenRect{under, panel.y - gap - std::min(high, roomAbove), wide, std::min(high, roomAbove)},
    };
    const ScreenRect* best = nullptr;
    for (const ScreenRect& side : sides) {
        if (side.width < minWidth || side.height < minHeight) continue;
        // The strict comparison keeps the earlier side on equal area, so right beats left, below
        // and above.
        if (!best || side.width * side.height > best->width * best->height) best = &side;
    }
    if (best) return {*best, panel.x};

    const int roomBoth = screen.width - panel.width - gap;
    if (roomBoth >= minWidth) {
        const int w = std::min(wide, roomBoth);
        const int panelX = std::max(screen.x, std::min(panel.x, screen.right() - w - gap - panel.width));
        return {{panelX + panel.width + gap, beside, w, high}, panelX};
    }
    return {{screen.right() - wide, beside, wide, high}, panel.x};
}

} // namespace zw
