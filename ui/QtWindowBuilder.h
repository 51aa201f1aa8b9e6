#pragma once

#include "ui/Layout.h"

#include <map>
#include <string>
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
    bool perValue = false;      // labels the measured-value poll rewrites with every value
};

using QtControls = std::map<std::string, QtControl, std::less<>>;

// Builds every component of the table into the window, parents before children: widgets named after
// their components, each placed in the grid of its parent, the menu bar from the menu entries, the
// main page control and the status line under it. The first component must be the window.
QtControls buildWindow(QtMainWindow& window, const std::vector<layout::Component>& components);

} // namespace zw
