#pragma once

#include "ui/Layout.h"

#include <string_view>
#include <vector>

namespace zw {

// Whether a control of this kind takes the keyboard focus.
bool takesFocus(layout::Kind kind);

// The controls the keyboard reaches, in the order the Tab key visits them: as the window reads, row
// by row and left to right within each container, a group or panel taking its turn at its own place
// and a page control followed by the controls of its pages.
std::vector<std::string_view> tabOrder(const std::vector<layout::Component>& components);

} // namespace zw
