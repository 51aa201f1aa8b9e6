/*
 * Checks the static window description that windowComponents returns: a flat list of components,
 * each naming its parent and carrying a kind, flags, texts, items, a handler and a grid place.
 * Tests look components up by name through two helpers and check the rules the rest of the program
 * depends on. These are declaration order, which kinds may hold which, the order and visibility of
 * the main tabs, where handlers may sit, how combos start, item lists and captions kept verbatim,
 * and that shown controls do not overlap in their parent's grid.
 */
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace zw::layout;

namespace {

// Linear search by name; an unknown name throws, so a renamed component fails the calling test
// with the missing name in the message.
const Component& component(std::string_view name)
{
    for (const auto& c : windowComponents())
        if (c.name == name) return c;
    throw std::logic_error("no component " + std::string(name));
}

// Maps each name to its component for parent lookups; emplace keeps the first of duplicate names,
// which the declaration test reports separately.
std::map<std::string_view, const Component*> byName()
{
    std::map<std::string_view, const Component*> components;
    for (const auto& c : windowComponents()) components.emplace(c.name, &c);
    return components;
}

} // namespace

TEST(WindowLayout, StartsWithTheWindowAndDeclaresEachNameOnceBeforeItsChildren)
{
    const auto& all = windowComponents();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().name, "Form1");
    EXPECT_EQ(all.front().kind, Kind::Window);
    std::set<std::string_view> declared;
    for (const auto& c : all) {
        // The window has no parent to check; every other component must name a parent declared
        // above it.
        if (&c != &all.front()) {
            EXPECT_TRUE(declared.contains(c.parent)) << c.name << " before its parent " << c.parent;
        }
        // insert reports false for a name already seen.
        EXPECT_TRUE(declared.insert(c.name).second) << "duplicate " << c.name;
    }
}

// The builder and the logic rely on what may sit inside what.
TEST(WindowLayout, ComponentsSitInParentsThatCanHoldThem)
{
    const auto components = byName();
    for (const auto& c : windowComponents()) {
        if (c.kind == Kind::Window) continue;
        // at() throws for a parent name that no component declares.
        const Kind parent = components.at(c.parent)->kind;
        switch (c.kind) {
        case Kind::Menu:
        case Kind::StatusLine:
        case Kind::ProgressBar: EXPECT_EQ(parent, Kind::Window) << c.name; break;
        case Kind::MenuItem:
        case Kind::Separator: EXPECT_EQ(parent, Kind::Menu) << c.name; break;
        case Kind::Page: EXPECT_EQ(parent, Kind::PageControl) << c.name; break;
        // The default covers plain controls: they must sit on a page, a group or a panel, never
        // directly on the window or a menu.
        case Kind::PageControl: EXPECT_TRUE(parent == Kind::Window || parent == Kind::Page) << c.name; break;
        default:
            EXPECT_TRUE(parent == Kind::Page || parent == Kind::Group || parent == Kind::Panel) << c.name;
        }
    }
}

TEST(WindowLayout, MainPagesComeInTabOrder)
{
    std::vector<std::string_view> pages;
    // Only pages of the main page control functionp are taken; pages of nested page controls are
    // left out.
    for (const auto& c : windowComponents())
        if (c.kind == Kind::Page && c.parent == "functionp") pages.push_back(c.name);
    EXPECT_EQ(pages, (std::vector<std::string_view>{"Selectp", "Measurem", "Parameter", "displaysheet",
                                                    "CommanderSheet", "kvrSheet", "ReadAlibisheet"}));
    // These three tabs must start hidden.
    for (const auto name : {"CommanderSheet", "kvrSheet", "ReadAlibisheet"})
        EXPECT_TRUE(component(name).flags & Hidden) << name << " tab starts hidden";
}

// Only controls that raise an event can run a handler.
TEST(WindowLayout, HandlersSitOnControlsWithEvents)
{
    const std::set<Kind> withEvents{Kind::MenuItem, Kind::PageControl, Kind::Combo, Kind::CheckBox,
                                    Kind::Button,   Kind::Memo,        Kind::Grid};
    for (const auto& c : windowComponents())
        if (!c.handler.empty()) {
            EXPECT_TRUE(withEvents.contains(c.kind)) << c.name;
        }
}

TEST(WindowLayout, DropDownListsStartOnOneOfTheirItemsOrNone)
{
    for (const auto& c : windowComponents()) {
        if (c.kind != Kind::Combo) continue;
        // A combo starts with no free text. itemIndex -1 means no item is chosen; any other value
        // must index its items. ComboBoxURD and RecordTime32 start with none, and RecordTime32
        // also carries the Editable flag.
        EXPECT_TRUE(c.text.empty()) << c.name;
        EXPECT_GE(c.itemIndex, -1) << c.name;
        EXPECT_LT(c.itemIndex, int(c.items.size())) << c.name;
    }
    EXPECT_EQ(component("ComboBoxURD").itemIndex, -1);
    EXPECT_EQ(component("RecordTime32").itemIndex, -1);
    EXPECT_EQ(component("RecordTime32").flags & Editable, Editable);
}

TEST(WindowLayout, ItemListsKeepTheirBlanksEmptyItemsAndControlCharacters)
{
    // Blanks and empty items must survive as given: PMDT1 ends with two empty strings, and the
    // PBFL lists keep the 0x1d byte at the end of item 10.
    const auto& mdt = component("PMDT1").items;
    ASSERT_EQ(mdt.size(), 7u);
    EXPECT_EQ(mdt[5], "");
    EXPECT_EQ(mdt[6], "");
    for (const auto name : {"PBFL1", "PBFL2"}) {
        const auto& items = component(name).items;
        ASSERT_GT(items.size(), 10u) << name;
        EXPECT_EQ(items[10], " Start / Stop dosing (portion weighing)\x1d") << name;
    }
    const auto& urd = component("ComboBoxURD").items;
    ASSERT_EQ(urd.size(), 33u);
    EXPECT_EQ(urd[0], "  KVR Set:   0");
    EXPECT_EQ(urd[17], "  User Set:  17   ");
    const auto& record = component("RecordTime32").items;
    ASSERT_EQ(record.size(), 17u);
    EXPECT_EQ(record[5], "  30 sec..");
    EXPECT_EQ(record[16], "record by Hand");
    EXPECT_EQ(component("comport1").items.back(), "COM30");
}

TEST(WindowLayout, CaptionsAndStartTextsKeepTheirBlanks)
{
    // Captions keep their '&' and padding blanks exactly as declared; EXIT1 also carries F10 as
    // its shortcut.
    EXPECT_EQ(component("file1").text, " &File       ");
    EXPECT_EQ(component("Print1").text, "   &Print     ");
    EXPECT_EQ(component("Selectp").text, "Select ");
    EXPECT_EQ(component("ReadAlibisheet").text, "Read  Alibi");
    EXPECT_EQ(component("Laoz").text, "AOZ                178        ");
    EXPECT_EQ(component("Eidn").text, "ZW3185,0000000,P72");
    EXPECT_EQ(component("DisplayBox1").text, "  Display Files   ");
    EXPECT_EQ(component("EXIT1").shortcut, "F10");
}

// Controls shown at start must not lie on top of each other; hidden ones may share a cell with the
// controls they are shown instead of.
TEST(WindowLayout, ShownSiblingsDoNotShareGridCells)
{
    // For each parent, this maps every grid cell taken to the control in it.
    std::map<std::string_view, std::map<std::pair<int, int>, std::string_view>> cells;
    for (const auto& c : windowComponents()) {
        // Hidden controls, pages, windows, menus, menu items, separators and anything placed
        // directly on Form1 take no grid cell here.
        if ((c.flags & Hidden) || c.kind == Kind::Page || c.kind == Kind::Window || c.kind == Kind::Menu ||
            c.kind == Kind::MenuItem || c.kind == Kind::Separator || c.parent == "Form1")
            continue;
        for (int row = c.place.row; row < c.place.row + c.place.rowSpan; ++row)
            for (int col = c.place.col; col < c.place.col + c.place.colSpan; ++col) {
                // emplace leaves an occupied cell as it is and returns its entry, so at->second
                // names the control already there.
                const auto [at, free] = cells[c.parent].emplace(std::pair{row, col}, c.name);
                EXPECT_TRUE(free) << c.name << " lies on " << at->second << " in " << c.parent;
            }
    }
}
