#pragma once

namespace zw {

// A rectangle on the screen in pixels, frames included.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; } // first pixel right of it
    int bottom() const { return y + height; }
    bool operator==(const ScreenRect&) const = default;
};

struct Placement {
    ScreenRect window; // where the new window goes
    int panelX = 0;    // where the panel goes across: its own x unless it had to make room
};

// Where a window of the preferred size goes beside the panel, gap pixels apart, so that the panel stays
// in sight: on the side (right, left, below, above) with the most room for it, made smaller down to
// the minimum size where the room is short. Where no side has the room, the panel moves towards the
// left edge so that the window fits to its right; on a screen too narrow for both side by side the
// window goes to the screen's right edge over part of the panel.
Placement placeBeside(const ScreenRect& panel, int width, int height, int minWidth, int minHeight,
                      const ScreenRect& screen, int gap);

} // namespace zw
