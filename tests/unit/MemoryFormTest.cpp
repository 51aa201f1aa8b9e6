/*
 * Tests of MemoryForm, which keeps each named control's text, visibility, enabled and checked
 * flags, items, selected index, page tabs, grid cells and focus in memory. An unknown name, or a
 * property the control lacks, throws std::logic_error naming the control. Other tests check the
 * initial state and how drop-down lists, editable lists, memos, list boxes, the page control and
 * the grid treat their items and indices.
 */
#include "ui/MemoryForm.h"

#include <gtest/gtest.h>

#include <functional>

using zw::MemoryForm;

namespace {

// A message naming the control makes a typo in a control name easy to find.
void expectLogicErrorNaming(const std::function<void()>& call, const std::string& name)
{
    // A call that returns records a failure. Any exception other than std::logic_error or a type
    // derived from it escapes and fails the test.
    try {
        call();
        ADD_FAILURE() << "no error for " << name;
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
}

using Strings = std::vector<std::string>;

} // namespace

TEST(MemoryForm, UnknownNamesThrowNamingThem)
{
    MemoryForm form;
    // Each name is a real control's name with a changed case or digit (PNOV1, functionp, kvrSheet,
    // CMNDMemo1), so these calls show that lookup is exact and case-sensitive.
    const std::vector<std::pair<std::string, std::function<void()>>> calls{
        {"PNOV2", [&] { form.text("PNOV2"); }},
        {"pnov1", [&] { form.setText("pnov1", "1"); }},
        {"FileBox33", [&] { form.setVisible("FileBox33", true); }},
        {"Status2", [&] { form.enabled("Status2"); }},
        {"functionP", [&] { form.setItemIndex("functionP", 0); }},
        {"CMNDMemo", [&] { form.items("CMNDMemo"); }},
        {"KvrSheet", [&] { form.setTabVisible("KvrSheet", true); }},
        {"BusGrid2", [&] { form.setFocus("BusGrid2"); }},
    };
    for (const auto& [name, call] : calls) expectLogicErrorNaming(call, name);
}

TEST(MemoryForm, PropertiesAControlDoesNotHaveThrow)
{
    MemoryForm form;
    // Each control exists, but the property asked for is not one it has.
    expectLogicErrorNaming([&] { form.items("LNOV1"); }, "LNOV1");
    expectLogicErrorNaming([&] { form.checked("BusScan1"); }, "BusScan1");
    expectLogicErrorNaming([&] { form.itemIndex("PNOV1"); }, "PNOV1");
    expectLogicErrorNaming([&] { form.tabVisible("GroupBox1"); }, "GroupBox1");
    expectLogicErrorNaming([&] { form.cell("AnzMeas1", 0, 0); }, "AnzMeas1");
    expectLogicErrorNaming([&] { form.text("Listurd1"); }, "Listurd1");
    expectLogicErrorNaming([&] { form.setText("BusGrid1", "x"); }, "BusGrid1");
}

TEST(MemoryForm, StartsAsTheWindowDoes)
{
    MemoryForm form;
    EXPECT_EQ(form.text("Form1"), "ZW3185_Panel");
    EXPECT_EQ(form.text("Status1"), "");
    EXPECT_EQ(form.text("file1"), " &File       ");
    EXPECT_FALSE(form.enabled("Writeparfile1"));
    EXPECT_TRUE(form.enabled("EXIT1"));
    EXPECT_FALSE(form.visible("Italian1"));
    EXPECT_TRUE(form.checked("English1"));

    EXPECT_EQ(form.itemIndex("functionp"), 0);
    EXPECT_EQ(form.text("Selectp"), "Select ");
    EXPECT_TRUE(form.tabVisible("Measurem"));
    EXPECT_FALSE(form.tabVisible("kvrSheet"));
    // A page's tab visibility and the sheet's own visible flag are kept apart.
    EXPECT_TRUE(form.visible("kvrSheet")); // only the tab is hidden
    EXPECT_FALSE(form.visible("KVRBox1"));

    EXPECT_EQ(form.text("comport1"), "COM1");
    EXPECT_EQ(form.itemIndex("parity1"), 0);
    EXPECT_EQ(form.items("baudrate1"), (Strings{"1200", "2400", "4800", "9600", "19200", "38400"}));
    // An index of -1 means nothing is selected, and the text is then empty.
    EXPECT_EQ(form.itemIndex("ComboBoxURD"), -1);
    EXPECT_EQ(form.text("ComboBoxURD"), "");
    EXPECT_EQ(form.text("NADR"), "31");
    EXPECT_EQ(form.hint("NADR"), "ADR: 00...31");
    EXPECT_EQ(form.text("AnzUnit1"), "d");
    EXPECT_EQ(form.text("TAS1"), "GROSS");
    EXPECT_FALSE(form.checked("FileRecord32"));
    EXPECT_FALSE(form.visible("FileBox32"));
    EXPECT_TRUE(form.visible("NumberRecord32")); // its own flag, though its box is hidden
    EXPECT_FALSE(form.visible("ButtonRecordbyHand32"));
    EXPECT_FALSE(form.enabled("ButtonRecordbyHand32"));
    EXPECT_FALSE(form.enabled("SFA1"));
    EXPECT_FALSE(form.visible("CommandsSent"));
    EXPECT_TRUE(form.items("CMNDMemo1").empty());
    EXPECT_TRUE(form.items("Listurd1").empty());

    EXPECT_EQ(form.cell("BusGrid1", 3, 7), "");
    EXPECT_EQ(form.currentCell("BusGrid1"), (std::pair{0, 0}));
}

TEST(MemoryForm, DropDownListsSelectByTextOrIndex)
{
    MemoryForm form;
    form.setText("baudrate1", "9600");
    EXPECT_EQ(form.itemIndex("baudrate1"), 3);
    // Setting text selects the item with that text. Without a match the index becomes -1 and the
    // text empty. An index past the end (6 of six items) also gives -1 instead of throwing.
    form.setText("baudrate1", "14400"); // no such item: nothing selected
    EXPECT_EQ(form.itemIndex("baudrate1"), -1);
    EXPECT_EQ(form.text("baudrate1"), "");
    form.setItemIndex("baudrate1", 5);
    EXPECT_EQ(form.text("baudrate1"), "38400");
    form.setItemIndex("baudrate1", 6);
    EXPECT_EQ(form.itemIndex("baudrate1"), -1);

    form.setItemIndex("PMDT1", 6); // an empty item is an item
    EXPECT_EQ(form.itemIndex("PMDT1"), 6);
    EXPECT_EQ(form.text("PMDT1"), "");

    // Replacing the items clears the selection, and appending an item does not select one.
    form.setItems("parity1", {"ohne", "gerade"});
    EXPECT_EQ(form.itemIndex("parity1"), -1);
    form.addItem("parity1", "ungerade");
    EXPECT_EQ(form.items("parity1"), (Strings{"ohne", "gerade", "ungerade"}));
    EXPECT_EQ(form.itemIndex("parity1"), -1);
}

// The interval list also takes a typed number of milliseconds.
TEST(MemoryForm, TheEditableListKeepsTypedTextWithoutAnItem)
{
    MemoryForm form;
    // This list keeps typed text that matches no item, with index -1. Text equal to an item still
    // selects it.
    form.setItemIndex("RecordTime32", 16);
    EXPECT_EQ(form.text("RecordTime32"), "record by Hand");
    form.setText("RecordTime32", "1500");
    EXPECT_EQ(form.text("RecordTime32"), "1500");
    EXPECT_EQ(form.itemIndex("RecordTime32"), -1);
    form.setText("RecordTime32", "    2 sec.");
    EXPECT_EQ(form.itemIndex("RecordTime32"), 1);
}

TEST(MemoryForm, MemosAreLinesOfOneText)
{
    MemoryForm form;
    // A memo holds one text; its items are that text split at '\n'. A trailing newline therefore
    // leaves an empty last line, and addItem joins the new line on with '\n'. An empty list gives
    // an empty text.
    form.addItem("CMNDMemo1", ">");
    EXPECT_EQ(form.items("CMNDMemo1"), Strings{">"});
    form.setText("CMNDMemo1", ">idn?\n");
    EXPECT_EQ(form.items("CMNDMemo1"), (Strings{">idn?", ""}));
    form.addItem("CMNDMemo1", "ZW3185,123,P73");
    EXPECT_EQ(form.text("CMNDMemo1"), ">idn?\n\nZW3185,123,P73");
    form.setItems("LDW_LWT_Memo", {"  no load on the", "  scale, wait,"});
    EXPECT_EQ(form.text("LDW_LWT_Memo"), "  no load on the\n  scale, wait,");
    form.setItems("LDW_LWT_Memo", {});
    EXPECT_EQ(form.text("LDW_LWT_Memo"), "");
}

TEST(MemoryForm, ListBoxesHoldLinesAndASelectedRow)
{
    MemoryForm form;
    form.addItem("Listurd1", " cal. counter :  3");
    form.addItem("Listurd1", " SZA          :  0");
    form.setItemIndex("Listurd1", 1);
    EXPECT_EQ(form.itemIndex("Listurd1"), 1);
    // Clearing the items also drops the selected row back to -1.
    form.setItems("Listurd1", {});
    EXPECT_EQ(form.itemIndex("Listurd1"), -1);
}

TEST(MemoryForm, HidingTheTabOfThePageShownShowsTheNextShownPage)
{
    MemoryForm form;
    // Hiding the shown page's tab moves to the next visible page on the right, or else to the
    // nearest visible one on the left. Hiding another page changes nothing. Unlike the drop-down
    // lists, an index outside the pages throws std::out_of_range.
    form.setTabVisible("ReadAlibisheet", true);
    form.setItemIndex("functionp", 3);
    form.setTabVisible("displaysheet", false); // 4 and 5 hidden: on to 6
    EXPECT_EQ(form.itemIndex("functionp"), 6);
    form.setTabVisible("ReadAlibisheet", false); // nothing to the right: back to 3's left
    EXPECT_EQ(form.itemIndex("functionp"), 2);
    form.setTabVisible("Measurem", false); // not the page shown
    EXPECT_EQ(form.itemIndex("functionp"), 2);
    EXPECT_THROW(form.setItemIndex("functionp", 7), std::out_of_range);
    EXPECT_THROW(form.setItemIndex("PageControlParameters1", -1), std::out_of_range);
}

TEST(MemoryForm, GridCellsAndTheClickedCell)
{
    MemoryForm form;
    // The grid is indexed column first, then row, over four columns of eight rows. Cells not set
    // read as empty, and an index outside that range throws.
    form.setCell("BusGrid1", 2, 5, "  ADR 21    OK");
    EXPECT_EQ(form.cell("BusGrid1", 2, 5), "  ADR 21    OK");
    EXPECT_EQ(form.cell("BusGrid1", 2, 4), "");
    form.setCurrentCell("BusGrid1", 2, 5);
    EXPECT_EQ(form.currentCell("BusGrid1"), (std::pair{2, 5}));
    EXPECT_THROW(form.cell("BusGrid1", 5, 2), std::out_of_range); // four columns of eight rows
    EXPECT_THROW(form.setCurrentCell("BusGrid1", 0, 8), std::out_of_range);
}

TEST(MemoryForm, RemembersTheFocus)
{
    MemoryForm form;
    // No control has the focus at the start.
    EXPECT_EQ(form.focused(), "");
    form.setFocus("CMNDMemo1");
    EXPECT_EQ(form.focused(), "CMNDMemo1");
}
