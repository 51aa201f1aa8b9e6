#include "ui/TabOrder.h"

#include <gtest/gtest.h>

using namespace zw;
using namespace zw::layout;

// The table lists controls in any order; Tab visits them as the window reads: rows, then columns, a
// box at its place with its own controls, a page control followed by its pages' controls in tab order.
TEST(TabOrder, FollowsRowsThenColumnsThroughBoxesAndPages)
{
    const std::vector<Component> components{
        {.name = "Form1", .kind = Kind::Window},
        {.name = "Menu", .kind = Kind::Menu, .parent = "Form1"},
        {.name = "MenuItem", .kind = Kind::MenuItem, .parent = "Menu"},
        {.name = "Pages", .kind = Kind::PageControl, .parent = "Form1"},
        {.name = "Status", .kind = Kind::StatusLine, .parent = "Form1"},
        {.name = "First", .kind = Kind::Page, .parent = "Pages"},
        {.name = "Second", .kind = Kind::Page, .parent = "Pages"},
        {.name = "Right", .kind = Kind::Button, .parent = "First", .place = {0, 2}},
        {.name = "Below", .kind = Kind::Edit, .parent = "First", .place = {1, 0}},
        {.name = "Box", .kind = Kind::Group, .parent = "First", .place = {0, 1}},
        {.name = "InBoxLower", .kind = Kind::Combo, .parent = "Box", .place = {1, 0}},
        {.name = "InBoxUpper", .kind = Kind::CheckBox, .parent = "Box", .place = {0, 0}},
        {.name = "Caption", .kind = Kind::Label, .parent = "First", .place = {0, 0}},
        {.name = "Left", .kind = Kind::Memo, .parent = "First", .place = {0, 0}},
        {.name = "Inner", .kind = Kind::PageControl, .parent = "Second", .place = {1, 0}},
        {.name = "InnerPage", .kind = Kind::Page, .parent = "Inner"},
        {.name = "Deep", .kind = Kind::ListBox, .parent = "InnerPage"},
        {.name = "Top", .kind = Kind::Grid, .parent = "Second", .place = {0, 0}},
    };
    const std::vector<std::string_view> expected{"Pages", "Left", "InBoxUpper", "InBoxLower", "Right",
                                                 "Below", "Top",  "Inner",      "Deep"};
    EXPECT_EQ(tabOrder(components), expected);
}
