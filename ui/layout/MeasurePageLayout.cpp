/*
 * Lists the measure page's components in one static vector built on the first call. The page's
 * places put the display group in row 0 beside a picture, the status label in row 1, the scale
 * buttons in row 2, the data-file check box in row 3 and the hidden data-file group in row 4.
 */
#include "ui/Layout.h"

namespace zw::layout {

// Live weight display with maximum, minimum and their difference, the scale buttons in one row under
// it, and the data recording below.
const std::vector<Component>& measurePageComponents()
{
    // In the display group, the value display spans columns 0 to 2 of row 0, with the unit and a
    // label beside it. Row 1's Max, Min and Max-Min labels stand over row 2's three displays, each
    // starting at 0. The buttons' places run Zero, Tare, Gross, Clear over columns 0 to 3, the
    // reverse of their order here. The value-count edit takes at most 5 characters, which fits
    // 30000. The editable interval combo has 17 items, the last being record by Hand, and the
    // Store button starts hidden and disabled.
    static const std::vector<Component> components{
        {.name = "Measurem", .kind = Kind::Page, .parent = "functionp", .text = "Measure"},
        {.name = "LStatus1", .kind = Kind::Label, .parent = "Measurem", .text = "Stat :", .hint = "Status ZW",
         .place = {1, 0, 1, 2}},
        {.name = "Image4", .kind = Kind::Picture, .parent = "Measurem", .place = {0, 2}},

        {.name = "MBox1", .kind = Kind::Group, .parent = "Measurem", .place = {0, 0, 1, 2}},
        {.name = "LBewM", .kind = Kind::Label, .parent = "MBox1", .text = " |", .place = {0, 4}},
        {.name = "LMax", .kind = Kind::Label, .parent = "MBox1", .text = "Max", .place = {1, 0}},
        {.name = "LMin", .kind = Kind::Label, .parent = "MBox1", .text = "Min", .place = {1, 1}},
        {.name = "MAXMIN", .kind = Kind::Label, .parent = "MBox1", .text = "Max-Min", .place = {1, 2}},
        {.name = "AnzMeas1", .kind = Kind::Display, .parent = "MBox1", .place = {0, 0, 1, 3}},
        {.name = "AnzUnit1", .kind = Kind::Display, .parent = "MBox1", .text = "d", .hint = "Unit (ENU)",
         .place = {0, 3}},
        {.name = "AnzMax1", .kind = Kind::Display, .parent = "MBox1", .text = "0", .hint = "MAX", .place = {2, 0}},
        {.name = "AnzMin1", .kind = Kind::Display, .parent = "MBox1", .text = "0", .hint = "MIN", .place = {2, 1}},
        {.name = "AnzMAXMIN1", .kind = Kind::Display, .parent = "MBox1", .text = "0", .hint = "= MAX - MIN",
         .place = {2, 2}},

        {.name = "ButtonBoxM", .kind = Kind::Group, .parent = "Measurem", .place = {2, 0, 1, 2}},
        {.name = "CLRMINMAX1", .kind = Kind::Button, .parent = "ButtonBoxM", .text = "Clear",
         .hint = "Clear MIN / MAX", .handler = "CLRMINMAX1Click", .place = {0, 3}},
        {.name = "TAS1", .kind = Kind::Button, .parent = "ButtonBoxM", .text = "Gross",
         .hint = "Switsch Gross / Net (TAS) ", .handler = "TAS1Click", .place = {0, 2}},
        {.name = "TARE1", .kind = Kind::Button, .parent = "ButtonBoxM", .text = "Tare",
         .hint = "Taring (TAR) --> Net display", .handler = "TARE1Click", .place = {0, 1}},
        {.name = "Zero1", .kind = Kind::Button, .parent = "ButtonBoxM", .text = "Zero", .hint = "Zero (+/-2%,  CDL)",
         .handler = "Zero1Click", .place = {0, 0}},

        {.name = "FileRecord32", .kind = Kind::CheckBox, .parent = "Measurem", .text = " Data file ",
         .hint = "File record OFF/ON", .handler = "FileRecord32Click", .place = {3, 0}},
        {.name = "FileBox32", .kind = Kind::Group, .parent = "Measurem", .text = " Data file ", .flags = Hidden,
         .place = {4, 0, 1, 2}},
        {.name = "NumberRecord32", .kind = Kind::Edit, .parent = "FileBox32", .text = "30000",
         .hint = "Number of values = 1...30000", .maxLength = 5, .place = {0, 0}},
        {.name = "RecordTime32", .kind = Kind::Combo, .parent = "FileBox32", .hint = "time distance of record",
         .items = {"    1 sec.", "    2 sec.", "    5 sec.", "  10 sec.", "  20 sec.", "  30 sec..", "  40 sec.",
                   "  50 sec.", "    1 min.", "    2 min.", "    5 min.", "   10 min.", "   20 min.", "   30 min.",
                   "   60 min.", " 120 min.", "record by Hand"},
         .flags = Editable, .handler = "RecordTime32Change", .place = {0, 1}},
        {.name = "Start32", .kind = Kind::Button, .parent = "FileBox32", .text = "Start",
         .hint = "Start / Stop  Measurement", .handler = "Start32Click", .place = {0, 2}},
        {.name = "ButtonRecordbyHand32", .kind = Kind::Button, .parent = "FileBox32", .text = "Store",
         .hint = "store current value in the file", .flags = Hidden | Disabled,
         .handler = "ButtonRecordbyHand32Click", .place = {0, 3}},
    };
    // Each call returns the same static vector.
    return components;
}

} // namespace zw::layout
