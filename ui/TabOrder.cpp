/*
 * Computes the Tab order from the component table. tabOrder files each component under its
 * parent's name, then visit walks depth-first from the first component. It sorts each container's
 * children by row and column, lists those that take focus, and descends into each one before
 * moving to its next sibling.
 */
#include "ui/TabOrder.h"

#include <algorithm>
#include <map>

namespace zw {

using layout::Component;
using layout::Kind;

bool takesFocus(Kind kind)
{
    switch (kind) {
    case Kind::Edit:
    case Kind::Combo:
    case Kind::CheckBox:
    case Kind::Button:
    case Kind::Memo:
    case Kind::ListBox:
    case Kind::Grid:
    case Kind::PageControl: return true;
    default: return false;
    }
}

namespace {

using Children = std::map<std::string_view, std::vector<const Component*>>;

void visit(const Children& children, std::string_view parent, std::vector<std::string_view>& order)
{
    const auto found = children.find(parent);
    if (found == children.end()) return;
    // A copy, so that sorting leaves the shared map unchanged for other lookups.
    auto inside = found->second;
    // Pages have no place of their own: they keep the order of their tabs.
    std::stable_sort(inside.begin(), inside.end(), [](const Component* a, const Component* b) {
        return std::pair(a->place.row, a->place.col) < std::pair(b->place.row, b->place.col);
    });
    for (const Component* c : inside) {
        // Skipping here also drops every entry nested under the menu.
        if (c->kind == Kind::Menu) continue;
        if (takesFocus(c->kind)) order.push_back(c->name);
        visit(children, c->name, order);
    }
}

} // namespace

std::vector<std::string_view> tabOrder(const std::vector<Component>& components)
{
    Children children;
    for (const auto& c : components)
        if (!c.parent.empty()) children[c.parent].push_back(&c);
    std::vector<std::string_view> order;
    // An empty table yields an empty order.
    if (!components.empty()) visit(children, components.front().name, order);
    return order;
}

} // namespace zw
