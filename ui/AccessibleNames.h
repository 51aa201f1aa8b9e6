#pragma once

#include "ui/Layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Where a screen reader's name for a control comes from: the component whose text names it (the
// control's own caption, or a label beside it), or, with none, the control's hint.
struct NameSource {
    std::string_view control;
    std::string_view from; // empty: the hint names it
};

// Every control an operator can use or read a state from, and every captioned box, with the source of
// its name. Boxes and captioned controls name themselves; the others take the label beside them (see
// namingLabel), else their hint.
std::vector<NameSource> nameSources(const std::vector<layout::Component>& components);

// The label that names a control, as a sighted operator pairs them: the nearest label on the same row
// to the left of it, with no other component between them, else the label right above it starting in
// its column; both in the same container. Labels of signs only name nothing. Empty when there is none.
std::string_view namingLabel(const std::vector<layout::Component>& components,
                             const layout::Component& control);

// The name spoken for a control: the naming text without its padding, else, as a last resort, the
// component name made readable ("PageControlParameters1" -> "Page Control Parameters 1").
std::string accessibleName(std::string_view text, std::string_view componentName);

} // namespace zw
