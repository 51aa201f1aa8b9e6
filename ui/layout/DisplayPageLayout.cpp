#include "ui/Layout.h"

namespace zw::layout {

// File viewer: the text fills the page, the file type and the buttons sit in one row under it. Data,
// parameter and help files line their columns up with blanks: the text shows in a type of one width.
const std::vector<Component>& displayPageComponents()
{
    static const std::vector<Component> components{
        {.name = "displaysheet", .kind = Kind::Page, .parent = "functionp", .text = "Display"},
        {.name = "DisplayBox1", .kind = Kind::Group, .parent = "displaysheet", .text = "  Display Files   "},
        {.name = "DisplayMemo1",
         .kind = Kind::Memo,
         .parent = "DisplayBox1",
         .flags = ReadOnly | ScrollBars | Columns,
         .place = {0, 0, 1, 4}},
        {.name = "DisplFileTyp1",
         .kind = Kind::Combo,
         .parent = "DisplayBox1",
         .hint = "File Type",
         .items = {" *. dat", " *. par", " *. ini", " *. txt"},
         .itemIndex = 0,
         .place = {1, 0}},
        {.name = "DisplayFile1",
         .kind = Kind::Button,
         .parent = "DisplayBox1",
         .text = "Open",
         .hint = "Open and display one file",
         .handler = "DisplayFile1Click",
         .place = {1, 1}},
        {.name = "Print_Display",
         .kind = Kind::Button,
         .parent = "DisplayBox1",
         .text = "Print",
         .hint = "Print current file",
         .handler = "Print_DisplayClick",
         .place = {1, 2}},
    };
    return components;
}

} // namespace zw::layout
