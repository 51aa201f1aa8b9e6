/*
 * Lists the alibi-memory page's components in one static vector, built on the first call and
 * returned by reference. Each entry names its parent: the page hangs under the page control
 * functionp, the group under the page, and everything else under the group.
 */
#include "ui/Layout.h"

namespace zw::layout {

// Alibi memory reader: the selectors and buttons in a column on the left, the result list filling
// the rest of the page.
const std::vector<Component>& alibiPageComponents()
{
    // Place reads as row, column, rows spanned, columns spanned. Rows 0 to 5 of column 0 hold a
    // label, the set selector, a label, the result-number edit and the two buttons, so each label
    // sits above its input. The list at {0, 1, 7, 1} spans seven rows of column 1. The selector's
    // 33 items run in set order: index 0 is the KVR set and index 12 is user set 12. The edit
    // takes at most 4 characters, enough for 8032.
    static const std::vector<Component> components{
        {.name = "ReadAlibisheet",
         .kind = Kind::Page,
         .parent = "functionp",
         .text = "Read  Alibi",
         .flags = Hidden},
        {.name = "URDBox1",
         .kind = Kind::Group,
         .parent = "ReadAlibisheet",
         .text = " Display Alibi Memory "},
        {.name = "Label7",
         .kind = Kind::Label,
         .parent = "URDBox1",
         .text = "Calibration   Infomation",
         .place = {0, 0}},
        {.name = "Label8",
         .kind = Kind::Label,
         .parent = "URDBox1",
         .text = "Printing  Infomation",
         .place = {2, 0}},
        {.name = "Listurd1",
         .kind = Kind::ListBox,
         .parent = "URDBox1",
         .flags = Columns,
         .place = {0, 1, 7, 1}},
        {.name = "ComboBoxURD",
         .kind = Kind::Combo,
         .parent = "URDBox1",
         .hint = "number of calibration set (0....33),  0= KVR",
         .items = {"  KVR Set:   0",   "  User Set:    1",   "  User Set:    2", "  User Set:    3",
                   "  User Set:    4", "  User Set:    5",   "  User Set:    6", "  User Set:    7",
                   "  User Set:    8", "  User Set:    9",   "  User Set:  10",  "  User Set:  11",
                   "  User Set:  12",  "  User Set:  13",    "  User Set:  14",  "  User Set:  15",
                   "  User Set:  16",  "  User Set:  17   ", "  User Set:  18",  "  User Set:  19",
                   "  User Set:  20",  "  User Set:  21",    "  User Set:  22",  "  User Set:  23",
                   "  User Set:  24",  "  User Set:  25",    "  User Set:  26",  "  User Set:  27",
                   "  User Set:  28",  "  User Set:  29",    "  User Set:  30",  "  User Set:  31",
                   "  User Set:  32"},
         .handler = "Button_URD1Click",
         .place = {1, 0}},
        {.name = "Eurd",
         .kind = Kind::Edit,
         .parent = "URDBox1",
         .text = "33",
         .hint = "result set number : 33...8032",
         .maxLength = 4,
         .place = {3, 0}},
        {.name = "READ_Print",
         .kind = Kind::Button,
         .parent = "URDBox1",
         .text = "READ_Print",
         .hint = "Read the print records",
         .handler = "READ_PrintClick",
         .place = {4, 0}},
        {.name = "Button_Print_Alibi",
         .kind = Kind::Button,
         .parent = "URDBox1",
         .text = "Print Display",
         .hint = "Print current display",
         .handler = "Button_Print_AlibiClick",
         .place = {5, 0}},
    };
    // The vector lives until the program ends, so callers may keep the reference.
    return components;
}

} // namespace zw::layout
