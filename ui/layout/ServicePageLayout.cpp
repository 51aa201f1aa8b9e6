/*
 * Lists the service page's components in one static vector built on the first call; both the page
 * and its KVR group start hidden. The group's places put boxes 1 and 3 in row 0, boxes 2 and 4 in
 * row 1, and the EEPROM box and read button in row 2. The box numbering therefore runs across
 * rows, not down this list.
 */
#include "ui/Layout.h"

namespace zw::layout {

// Factory service functions, in the order of their numbered boxes: defaults and identification on
// top, factory characteristic and analog output in the middle, memory clear and the read button last.
const std::vector<Component>& servicePageComponents()
{
    // In the factory characteristic box, rows 0 and 2 hold captions spanning four columns. Rows 1
    // and 3 each hold a label, an 8-character edit, a d label and a button, and the SZA/SFA write
    // button starts disabled. The nominal range 180000 to 220000 and the zero range -2000 to 2000
    // both fit in 8 characters. In the analog box, the labels fill column 0 and column 1
    // alternates AOZ/AOF labels with the current edits, whose 5 characters fit 04.00 or 24.99.
    static const std::vector<Component> components{
        {.name = "kvrSheet", .kind = Kind::Page, .parent = "functionp", .text = "KVR", .flags = Hidden},
        {.name = "KVRBox1", .kind = Kind::Group, .parent = "kvrSheet", .text = " KVR ", .flags = Hidden},

        {.name = "SZASFABox1", .kind = Kind::Group, .parent = "KVRBox1", .text = " 2. Factory Characteristic ",
         .place = {1, 0}},
        {.name = "LSZA1", .kind = Kind::Label, .parent = "SZASFABox1", .text = "Zero point (0 mv/v = 0 d)",
         .place = {0, 0, 1, 4}},
        {.name = "LSFA1", .kind = Kind::Label, .parent = "SZASFABox1", .text = "Nominal value (2 mV/V= 200000d)",
         .place = {2, 0, 1, 4}},
        {.name = "LSZA", .kind = Kind::Label, .parent = "SZASFABox1", .text = "SZA :", .place = {1, 0}},
        {.name = "LSFA", .kind = Kind::Label, .parent = "SZASFABox1", .text = "SFA :", .place = {3, 0}},
        {.name = "Ld1", .kind = Kind::Label, .parent = "SZASFABox1", .text = "d", .place = {1, 2}},
        {.name = "LD2", .kind = Kind::Label, .parent = "SZASFABox1", .text = "d", .place = {3, 2}},
        {.name = "SZA1", .kind = Kind::Button, .parent = "SZASFABox1", .text = "Default",
         .hint = "write default parameter", .handler = "SZA1Click", .place = {1, 3}},
        {.name = "SFA1", .kind = Kind::Button, .parent = "SZASFABox1", .text = "Write", .hint = "Write SZA/SFA",
         .flags = Disabled, .handler = "SFA1Click", .place = {3, 3}},
        {.name = "Esfa1", .kind = Kind::Edit, .parent = "SZASFABox1", .text = "200000",
         .hint = "range: 200000 d +/-20000", .maxLength = 8, .place = {3, 1}},
        {.name = "ESZA1", .kind = Kind::Edit, .parent = "SZASFABox1", .text = "0",
         .hint = "input range: +/- 2000 d (default =0)", .maxLength = 8, .place = {1, 1}},

        {.name = "AnalogBox1", .kind = Kind::Group, .parent = "KVRBox1", .text = " 4. Analog Output ",
         .place = {1, 1}},
        {.name = "Label3", .kind = Kind::Label, .parent = "AnalogBox1", .text = "Zero point (4  mA)",
         .place = {0, 0}},
        {.name = "Laoz", .kind = Kind::Label, .parent = "AnalogBox1", .text = "AOZ                178        ",
         .place = {0, 1}},
        {.name = "Label5", .kind = Kind::Label, .parent = "AnalogBox1", .text = "Nominal value (20  mA)",
         .place = {2, 0}},
        {.name = "Laof", .kind = Kind::Label, .parent = "AnalogBox1", .text = "AOF                900",
         .place = {2, 1}},
        {.name = "Label4", .kind = Kind::Label, .parent = "AnalogBox1", .text = "I_ActualMin [mA] :",
         .hint = "at 0 mV/V", .place = {1, 0}},
        {.name = "Label6", .kind = Kind::Label, .parent = "AnalogBox1", .text = "I_ActualMax [mA] :",
         .hint = "at 2 mV/V", .place = {3, 0}},
        {.name = "AOF1", .kind = Kind::Button, .parent = "AnalogBox1", .text = "Write",
         .hint = "Write AOZ, AOF and perform a Reset", .handler = "AOF1Click", .place = {4, 1}},
        {.name = "imin", .kind = Kind::Edit, .parent = "AnalogBox1", .text = "04.00",
         .hint = "input range: 0.00...6.99 (default: 4.00) mA", .maxLength = 5, .place = {1, 1}},
        {.name = "imax", .kind = Kind::Edit, .parent = "AnalogBox1", .text = "20.00",
         .hint = "input range: 16.00...24.99 (default: 20.00) mA", .maxLength = 5, .place = {3, 1}},

        {.name = "IDNBox1", .kind = Kind::Group, .parent = "KVRBox1", .text = " 3. Identification ",
         .place = {0, 1}},
        {.name = "ButtonIDN", .kind = Kind::Button, .parent = "IDNBox1", .text = "Write", .hint = "Write IDN",
         .handler = "ButtonIDNClick", .place = {0, 1}},
        {.name = "Eidn", .kind = Kind::Edit, .parent = "IDNBox1", .text = "ZW3185,0000000,P72",
         .hint = "ZW3185,xxxxxxx,P7y   (x - 7 digit for factory number)", .maxLength = 18, .place = {0, 0}},

        {.name = "Button1", .kind = Kind::Button, .parent = "KVRBox1", .text = "Read", .tag = 1005,
         .handler = "All_Read_ZWParameter", .place = {2, 1}},
        {.name = "KVRDefaultBox", .kind = Kind::Group, .parent = "KVRBox1", .text = " 1. KVR Default Par. ",
         .place = {0, 0}},
        {.name = "WriteDefault", .kind = Kind::Button, .parent = "KVRDefaultBox", .text = "Write",
         .handler = "WriteDefaultClick"},
        {.name = "BoxEEPROM", .kind = Kind::Group, .parent = "KVRBox1", .text = " Cal. and Print Data ",
         .place = {2, 0}},
        {.name = "CleraEEPROM", .kind = Kind::Button, .parent = "BoxEEPROM", .text = "Clear EEPROM",
         .hint = "Clear EEPROM to ROM_default, Clear print data ", .handler = "CleraEEPROMClick"},
    };
    // The identification default ZW3185,0000000,P72 is 18 characters, exactly its edit's limit.
    // The default-write and EEPROM-clear buttons are the only members of their groups and carry no
    // place. Each call returns the same static vector.
    return components;
}

} // namespace zw::layout
