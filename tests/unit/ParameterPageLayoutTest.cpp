/*
 * Checks the parameter page table returned by parameterPageComponents: the order and captions of
 * the sub-pages under PageControlParameters1, that each parent is declared before its children,
 * and that names are unique. It also checks that visible controls never share a grid cell within
 * one parent, and that some lists keep their exact items, blanks and separator bytes included.
 */
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace zw::layout;

namespace {

const Component& component(std::string_view name)
{
    // A linear search by name; an unknown name throws, so the test fails naming it instead of
    // returning a dangling reference.
    for (const auto& c : parameterPageComponents())
        if (c.name == name) return c;
    throw std::runtime_error("no component " + std::string(name));
}

std::vector<std::string> itemsOf(std::string_view name)
{
    // The items are copied into std::string so they compare with literal lists.
    const auto& items = component(name).items;
    return {items.begin(), items.end()};
}

} // namespace

// The page logic addresses the sub-pages by index, so their order is part of the contract.
TEST(ParameterPageLayout, SubPagesFollowTabOrderWithTheirCaptions)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ParInfo", "Information"},
        {"ParPrint", "Print"},
        {"ParSetpoints", "SetPoints"},
        {"ParSetup", "Measurement"},
        {"ParUART2", "UART2"},
        {"ParPrintSetup", " Print Setup "},
        {"ParInputButtons", " Input_Buttons "},
        {"ParScale", "Scale"},
        {"ParSetupAdjustment", "Setup_Adjust"},
        {"ParAdjust", "Adjust"},
    };
    std::vector<std::pair<std::string, std::string>> pages;
    for (const auto& c : parameterPageComponents())
        if (c.kind == Kind::Page && c.parent == "PageControlParameters1") pages.emplace_back(c.name, c.text);
    EXPECT_EQ(pages, expected);
}

TEST(ParameterPageLayout, EveryParentIsDeclaredBeforeItsChildren)
{
    // functionp is taken as already declared, as the root the table hangs from.
    std::set<std::string_view> declared = {"functionp"};
    std::set<std::string_view> names;
    for (const auto& c : parameterPageComponents()) {
        EXPECT_TRUE(declared.contains(c.parent)) << c.name << " in " << c.parent;
        EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name;
        // A component counts as declared only after its own check, so no component can be its own
        // parent.
        declared.insert(c.name);
    }
}

// Controls visible at start must not be laid on top of each other; hidden ones may share a cell
// with those they replace.
TEST(ParameterPageLayout, VisibleControlsDoNotShareACell)
{
    std::set<std::tuple<std::string_view, int, int>> taken;
    for (const auto& c : parameterPageComponents()) {
        // Pages are skipped, and hidden controls may overlap visible ones.
        if (c.kind == Kind::Page || (c.flags & Hidden)) continue;
        for (int row = c.place.row; row < c.place.row + c.place.rowSpan; ++row)
            for (int col = c.place.col; col < c.place.col + c.place.colSpan; ++col)
                EXPECT_TRUE(taken.emplace(c.parent, row, col).second)
                    << c.name << " at " << row << "," << col << " in " << c.parent;
    }
}

// The long-press dosing function ends in the group separator, which printouts and files keep.
TEST(ParameterPageLayout, LongPressListsCarryTheGroupSeparatorInTheDosingEntry)
{
    for (const auto* name : {"PBFL1", "PBFL2"}) {
        const auto items = itemsOf(name);
        ASSERT_EQ(items.size(), 14u) << name;
        // Item 10 ends in the byte 0x1D, the ASCII group separator.
        EXPECT_EQ(items[10], " Start / Stop dosing (portion weighing)\x1d") << name;
        EXPECT_EQ(items[13], " Clear the total weight") << name;
    }
    // PBFS1 has 15 items and the same list as PBFS2.
    EXPECT_EQ(itemsOf("PBFS1").size(), 15u);
    EXPECT_EQ(itemsOf("PBFS1"), itemsOf("PBFS2"));
}

TEST(ParameterPageLayout, ListsKeepTheirExactItems)
{
    // Empty items and blanks inside items are part of the list: PMDT1 ends with two empty entries.
    EXPECT_EQ(itemsOf("PMDT1"), (std::vector<std::string>{"OFF", " 0.5 d/ sec.", " 1  d  / sec.",
                                                          " 2  d  / sec.", " 5  d  / sec.", "", ""}));
    EXPECT_EQ(itemsOf("PCOF1"),
              (std::vector<std::string>{" 0 = 2 byte binary, MSB first", " 1 = 2 byte binary, LSB  first",
                                        " 2 = 4 byte binary, MSB first, with status",
                                        " 3 = 4 byte binary, LSB  first, with status", " 4 = ASCII"}));
    EXPECT_EQ(itemsOf("PASF1"),
              (std::vector<std::string>{" 0(Mode 0:25 Hz;  Mode 1:10Hz)", " 1(Mode 0:8 Hz;  Mode 1:8Hz)",
                                        " 2(Mode 0:4 Hz;  Mode 1:7Hz)", " 3(Mode 0:2 Hz;  Mode 1:7Hz)",
                                        " 4(Mode 0:1 Hz;  Mode 1:5Hz)", " 5(Mode 0:0.5 Hz;Mode 1:4Hz)",
                                        " 6(Mode 0:0.25 Hz;Mode 1:3Hz)", " 7(Mode 0:0.125 Hz;Mode 1:2.5Hz)",
                                        " 8(Mode 0:0.062 Hz;Mode 1:2Hz)"}));
}
