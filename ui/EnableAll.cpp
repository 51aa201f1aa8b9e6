/*
 * Walks the window's component list to switch the buttons and lists of one group, and the buttons
 * one group box below it.
 */
#include "ui/EnableAll.h"

#include "ui/Layout.h"

namespace zw {

void EnableAll(Form& form, std::string_view group, bool on)
{
    using layout::Kind;
    const auto& components = layout::windowComponents();
    for (const auto& child : components) {
        if (child.parent != group) continue;
        if (child.kind == Kind::Button || child.kind == Kind::Combo) form.setEnabled(child.name, on);
        if (child.kind != Kind::Group) continue;
        // This inner loop scans the whole list again for each group box.
        for (const auto& inner : components)
            if (inner.parent == child.name && inner.kind == Kind::Button) form.setEnabled(inner.name, on);
    }
}

} // namespace zw
