#pragma once

#include <string_view>
#include <vector>

namespace zw::layout {

// The window as one declarative table: every component with its name, kind, place in the
// component tree, start texts and start state. The Qt window is built from it, the in-memory form
// of tests and of the command-line tool mirrors it, and the logic finds controls by these names.
enum class Kind {
    Window, // Form1
    Menu,   // a drop-down menu of the main menu
    MenuItem,
    Separator,   // menu separator
    StatusLine,  // Status1
    ProgressBar, // beside the status line, with its own text
    PageControl, // tab widget
    Page,        // tab page
    Group,       // framed group box with a caption
    Panel,       // plain container
    Display,     // text panel (AnzMeas1 ...)
    Label,
    Edit,  // one-line entry field
    Combo, // drop-down list
    CheckBox,
    Button,
    Memo,
    ListBox,
    Grid,    // string grid
    Picture, // decoration
};

enum Flag : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    ReadOnly = 1u << 2,
    Checked = 1u << 3,
    Editable = 1u << 4,   // combo box that also takes typed text
    ScrollBars = 1u << 5, // memo with both scroll bars shown at all times
    Columns = 1u << 6,    // list or memo whose lines hold columns laid out with blanks
};

// Cell in the parent's grid layout; pixel positions are replaced by grid cells.
struct Place {
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
};

struct Component {
    std::string_view name;
    Kind kind = Kind::Label;
    std::string_view parent; // name of the parent component
    std::string_view text;   // caption or start text
    std::string_view hint;
    std::vector<std::string_view> items;
    int itemIndex = -1;
    int maxLength = 0; // entry limit of edit fields; 0: none
    unsigned flags = 0;
    int tag = 0;
    std::string_view handler; // name of the click, change or key handler
    Place place;
    std::string_view shortcut; // menu items: "F10"
};

// The whole window, parents before their children.
const std::vector<Component>& windowComponents();

// Parts of the table, one per page or frame; windowComponents() joins them.
const std::vector<Component>& frameComponents(); // window, main menu, status line, page control
const std::vector<Component>& selectPageComponents();
const std::vector<Component>& measurePageComponents();
const std::vector<Component>& parameterPageComponents();
const std::vector<Component>& displayPageComponents();
const std::vector<Component>& commanderPageComponents();
const std::vector<Component>& servicePageComponents();
const std::vector<Component>& alibiPageComponents();

} // namespace zw::layout
