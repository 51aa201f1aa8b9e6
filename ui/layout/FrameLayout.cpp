/*
 * Lists the window, its menus, the page control and the status components in one static vector
 * built on the first call. Form1 is the only entry without a parent. Menus hang under Form1, and
 * items and separators hang under their menu. Every page layout names functionp, the page control
 * here, as its parent.
 */
#include "ui/Layout.h"

namespace zw::layout {

// The window itself, its main menu, the page control that carries the main pages and the status
// line. The menu entries keep their order here: it is the order of the menus and their items.
const std::vector<Component>& frameComponents()
{
    // The three visible language items share the handler languagechange and carry tags 1 to 3,
    // while the three hidden language items have no handler. Writing, reading and printing
    // parameters start disabled, and Exit carries the F10 shortcut. Each separator is an entry of
    // its own without text. The page control has one handler, functionpChange, and the status line
    // and progress bar have none.
    static const std::vector<Component> components{
        {.name = "Form1", .kind = Kind::Window, .text = "ZW3185_Panel"},

        {.name = "file1", .kind = Kind::Menu, .parent = "Form1", .text = " &File       "},
        {.name = "Writeparfile1",
         .kind = Kind::MenuItem,
         .parent = "file1",
         .text = "&Write Parameters in a File",
         .flags = Disabled,
         .handler = "Writeparfile1Click"},
        {.name = "Readparfile1",
         .kind = Kind::MenuItem,
         .parent = "file1",
         .text = "&Read Parameters from a File",
         .flags = Disabled,
         .handler = "Readparfile1Click"},
        {.name = "N3", .kind = Kind::Separator, .parent = "file1"},
        {.name = "EXIT1",
         .kind = Kind::MenuItem,
         .parent = "file1",
         .text = "Exit",
         .handler = "EXIT1Click",
         .shortcut = "F10"},

        {.name = "Print1", .kind = Kind::Menu, .parent = "Form1", .text = "   &Print     "},
        {.name = "PrintParameter1",
         .kind = Kind::MenuItem,
         .parent = "Print1",
         .text = "&Parameters",
         .flags = Disabled,
         .handler = "PrintParameter1Click"},
        {.name = "N4", .kind = Kind::Separator, .parent = "Print1"},
        {.name = "SetupPrinter1",
         .kind = Kind::MenuItem,
         .parent = "Print1",
         .text = "Setup Printer",
         .handler = "SetupPrinter1Click"},

        {.name = "Option1", .kind = Kind::Menu, .parent = "Form1", .text = " &Options     "},
        // English until the setup file names another language: a first start has none.
        {.name = "English1",
         .kind = Kind::MenuItem,
         .parent = "Option1",
         .text = "English",
         .flags = Checked,
         .tag = 1,
         .handler = "languagechange"},
        {.name = "German1",
         .kind = Kind::MenuItem,
         .parent = "Option1",
         .text = "German",
         .tag = 2,
         .handler = "languagechange"},
        {.name = "Chinese1",
         .kind = Kind::MenuItem,
         .parent = "Option1",
         .text = "Chinese",
         .tag = 3,
         .handler = "languagechange"},
        {.name = "Spanish1",
         .kind = Kind::MenuItem,
         .parent = "Option1",
         .text = "Spanisch",
         .flags = Hidden},
        {.name = "Italian1", .kind = Kind::MenuItem, .parent = "Option1", .text = "Italian", .flags = Hidden},
        {.name = "French1", .kind = Kind::MenuItem, .parent = "Option1", .text = "French", .flags = Hidden},

        {.name = "Help1", .kind = Kind::Menu, .parent = "Form1", .text = " &Help       "},
        {.name = "Einfhrung1",
         .kind = Kind::MenuItem,
         .parent = "Help1",
         .text = "&Introduction",
         .handler = "Einfhrung1Click"},
        {.name = "N9", .kind = Kind::Separator, .parent = "Help1"},
        {.name = "HelpPanel1",
         .kind = Kind::MenuItem,
         .parent = "Help1",
         .text = "Help &Menu",
         .handler = "HelpPanel1Click"},
        {.name = "N2", .kind = Kind::Separator, .parent = "Help1"},
        {.name = "About1",
         .kind = Kind::MenuItem,
         .parent = "Help1",
         .text = "&Version",
         .handler = "About1Click"},

        {.name = "functionp", .kind = Kind::PageControl, .parent = "Form1", .handler = "functionpChange"},
        {.name = "Status1", .kind = Kind::StatusLine, .parent = "Form1"},
        // Shown only while the device clears its memory, with the time left as its text.
        {.name = "ClearProgress1", .kind = Kind::ProgressBar, .parent = "Form1", .flags = Hidden},
    };
    // Built once, the vector lives until the program ends, so the returned reference stays valid.
    return components;
}

} // namespace zw::layout
