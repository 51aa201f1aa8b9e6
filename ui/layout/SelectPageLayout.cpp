/*
 * Lists the select page's components in one static vector built on the first call. All but the
 * page sit in GroupBox1, whose rows 0 and 1 hold the IDN and active-device labels across two
 * columns. The bus grid spans rows 2 to 4 of column 0, and the scan button sits in row 5.
 */
#include "ui/Layout.h"

namespace zw::layout {

// Port settings, bus overview, device selection and address change. The bus grid sits on the left
// with the scan button under it; the port settings and the address change are beside it.
const std::vector<Component>& selectPageComponents()
{
    // The communication box in row 2 and the address box in row 3 share column 1. Each port combo
    // starts at item 0: COM1 of 30 ports, 1200 of 6 baud rates, and no parity. The new-address
    // edit starts at 31 and has no length limit, and its button sits beside it in the same row.
    static const std::vector<Component> components{
        {.name = "Selectp", .kind = Kind::Page, .parent = "functionp", .text = "Select "},
        {.name = "GroupBox1", .kind = Kind::Group, .parent = "Selectp", .text = " Bus Overview "},
        {.name = "LIDN0", .kind = Kind::Label, .parent = "GroupBox1", .text = "IDN :", .place = {0, 0, 1, 2}},
        {.name = "SaedADR1",
         .kind = Kind::Label,
         .parent = "GroupBox1",
         .text = "Active ZW3185 :",
         .place = {1, 0, 1, 2}},

        {.name = "GroupBox2",
         .kind = Kind::Group,
         .parent = "GroupBox1",
         .text = " Communication ",
         .place = {2, 1}},
        {.name = "comport1",
         .kind = Kind::Combo,
         .parent = "GroupBox2",
         .hint = "PC-COM-Port",
         .items = {"COM1",  "COM2",  "COM3",  "COM4",  "COM5",  "COM6",  "COM7",  "COM8",  "COM9",  "COM10",
                   "COM11", "COM12", "COM13", "COM14", "COM15", "COM16", "COM17", "COM18", "COM19", "COM20",
                   "COM21", "COM22", "COM23", "COM24", "COM25", "COM26", "COM27", "COM28", "COM29", "COM30"},
         .itemIndex = 0,
         .place = {0, 0}},
        {.name = "baudrate1",
         .kind = Kind::Combo,
         .parent = "GroupBox2",
         .hint = "COM-Port-Baudrate",
         .items = {"1200", "2400", "4800", "9600", "19200", "38400"},
         .itemIndex = 0,
         .place = {1, 0}},
        {.name = "parity1",
         .kind = Kind::Combo,
         .parent = "GroupBox2",
         .hint = "COM-Port-Parity",
         .items = {"none", "even"},
         .itemIndex = 0,
         .place = {2, 0}},

        {.name = "GroupBox3",
         .kind = Kind::Group,
         .parent = "GroupBox1",
         .text = " Change  ADR ",
         .place = {3, 1}},
        {.name = "NADR",
         .kind = Kind::Edit,
         .parent = "GroupBox3",
         .text = "31",
         .hint = "ADR: 00...31",
         .place = {0, 0}},
        {.name = "newADR1",
         .kind = Kind::Button,
         .parent = "GroupBox3",
         .text = "new  ADR",
         .handler = "newADR1Click",
         .place = {0, 1}},

        {.name = "BusGrid1",
         .kind = Kind::Grid,
         .parent = "GroupBox1",
         .handler = "BusGrid1Click",
         .place = {2, 0, 3, 1}},
        {.name = "BusScan1",
         .kind = Kind::Button,
         .parent = "GroupBox1",
         .text = "BusScan",
         .handler = "BusScan1Click",
         .place = {5, 0}},
    };
    // Each call returns the same static vector.
    return components;
}

} // namespace zw::layout
