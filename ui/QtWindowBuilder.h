#pragma once

#include "ui/Layout.h"
#include "ui/PerValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QObject;
class QTabWidget;
class QWidget;

namespace zw {

class QtMainWindow;

// One component of the window as built.
struct QtControl {
    layout::Kind kind;
    QObject* object;            // the widget, or the action of a menu entry
    QWidget* content = nullptr; // pages: the area that holds the page's controls
    QTabWidget* tabs = nullptr; // pages: their page control
    bool enabled = true;        // menu entries: their own flag (a hidden action reports itself disabled)
    PerValue perValue = PerValue::No;
    std::string perValueText{}; // per-value labels: the last text given
};

// Looked up by name many times for every measured value: hashed, and found by a string_view without
// making a string of it.
struct ControlNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept
    {
        return std::hash<std::string_view>{}(name);
    }
};
using QtControls = std::unordered_map<std::string, QtControl, ControlNameHash, std::equal_to<>>;

// Builds every component of the table into the window, parents before children: widgets named after
// their components, each placed in the grid of its parent, the menu bar from the menu entries, the
// main page control and the status line under it. The first component must be the window.
QtControls buildWindow(QtMainWindow& window, const std::vector<layout::Component>& components);

} // namespace zw
