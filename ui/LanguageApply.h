#pragma once

#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/TranslationTable.h"

#include <vector>

namespace zw {

// Shows a column of a window's translation table (1 english, 2 chinese, 3 german) on the controls the
// rows name: captions, hints, item lists and memo lines (stMultiLines, "name.Items" or "name.Lines"),
// start texts of edit fields (stOtherStrings, "name.Text"). The key "TForm1" is the window.
//
// A control is changed only while it shows its design text or one of the row's texts: what the program
// wrote there at run time (the selected address, an error text, a "Stop" caption) stays. An empty entry
// gives the english text, so nothing goes blank. An item list is replaced only by one of the same length,
// as the parameter logic works with item indexes; the selected item stays selected. Rows naming no
// control of the window, or a property the control lacks, are passed over.
void applyTranslations(Form& form, const std::vector<layout::Component>& components,
                       const TranslationTable& table, int column);

// The first row of a table that would be passed over, as "line N: " and why: it names no control of
// the window and no text of tableTextsBeyondTheWindow, or a property its control lacks, or gives a list
// of another number of items than the control's. Empty when every row applies. Dialog captions
// always apply.
std::string firstRowPassedOver(const TranslationTable& table,
                               const std::vector<layout::Component>& components);

} // namespace zw
