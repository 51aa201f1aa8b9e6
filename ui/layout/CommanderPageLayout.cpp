/*
 * Lists the command-terminal page's components in one static vector built on the first call.
 * Panels nest the layout: Panel1 in column 0 holds the typing memo. Panel2 in column 1 holds
 * Panel3, with the port button and help check box, and below Panel3 a hidden list of sent
 * commands.
 */
#include "ui/Layout.h"

namespace zw::layout {

// Command terminal: the typing area fills the page, the port and help switches sit on its right.
const std::vector<Component>& commanderPageComponents()
{
    // The page starts hidden, and the memo's one event handler is on key presses.
    static const std::vector<Component> components{
        {.name = "CommanderSheet",
         .kind = Kind::Page,
         .parent = "functionp",
         .text = "Commander",
         .flags = Hidden},
        {.name = "CMNDBox", .kind = Kind::Group, .parent = "CommanderSheet", .text = "Commander I/O"},
        {.name = "Panel1", .kind = Kind::Panel, .parent = "CMNDBox", .place = {0, 0}},
        {.name = "CMNDMemo1", .kind = Kind::Memo, .parent = "Panel1", .handler = "CMNDMemo1KeyDown"},
        {.name = "Panel2", .kind = Kind::Panel, .parent = "CMNDBox", .place = {0, 1}},
        {.name = "CommandsSent", .kind = Kind::ListBox, .parent = "Panel2", .flags = Hidden, .place = {1, 0}},
        {.name = "Panel3", .kind = Kind::Panel, .parent = "Panel2", .place = {0, 0}},
        {.name = "InitCOM",
         .kind = Kind::Button,
         .parent = "Panel3",
         .text = "Init COM",
         .hint = "siehe Auswahl Men? (COM, BDR, PRTY)",
         .handler = "InitCOMClick",
         .place = {0, 0}},
        {.name = "CmndHelp",
         .kind = Kind::CheckBox,
         .parent = "Panel3",
         .text = "Help",
         .hint = "Help commands (short description)",
         .handler = "CmndHelpClick",
         .place = {1, 0}},
    };
    return components;
}

} // namespace zw::layout
