#include "ui/AccessibleNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zw;
using namespace zw::layout;

namespace {

// One box as a window might lay it out: labels left of or above their fields, a separator sign, two
// fields side by side behind one label, a field in another box on the same row, boxes inside the box
// with and without a caption.
const std::vector<Component>& box()
{
    static const std::vector<Component> components{
        {.name = "Box", .kind = Kind::Group, .text = " Box "},
        {.name = "LWide", .parent = "Box", .text = "Wide label", .place = {0, 0, 1, 2}},
        {.name = "EWide", .kind = Kind::Edit, .parent = "Box", .place = {0, 2}},
        {.name = "LHour", .parent = "Box", .text = "Time", .place = {1, 0}},
        {.name = "EHour", .kind = Kind::Edit, .parent = "Box", .place = {1, 1}},
        {.name = "EMinute", .kind = Kind::Edit, .parent = "Box", .hint = "minutes", .place = {1, 2}},
        {.name = "LSlash", .parent = "Box", .text = " /", .place = {1, 3}},
        {.name = "EDay", .kind = Kind::Edit, .parent = "Box", .hint = "day", .place = {1, 4}},
        {.name = "LAbove", .parent = "Box", .text = "Above", .place = {2, 1}},
        {.name = "CBelow", .kind = Kind::Combo, .parent = "Box", .place = {3, 1}},
        {.name = "CShifted", .kind = Kind::Combo, .parent = "Box", .place = {3, 2}},
        {.name = "BRead", .kind = Kind::Button, .parent = "Box", .text = "Read", .place = {4, 1}},
        {.name = "BBlank", .kind = Kind::Button, .parent = "Box", .place = {4, 2}},
        {.name = "Inner", .kind = Kind::Panel, .parent = "Box", .place = {5, 1}},
        {.name = "EInner", .kind = Kind::Edit, .parent = "Inner", .place = {0, 1}},
        {.name = "LOuter", .parent = "Box", .text = "Outer", .place = {5, 0}},
        {.name = "NestedBox", .kind = Kind::Group, .parent = "Box", .text = " Nested ", .place = {6, 0}},
        {.name = "BNested", .kind = Kind::Button, .parent = "NestedBox", .text = "Write"},
        {.name = "PlainBox", .kind = Kind::Group, .parent = "Box", .place = {7, 0}},
    };
    return components;
}

const Component& named(std::string_view name)
{
    for (const auto& c : box())
        if (c.name == name) return c;
    throw std::logic_error("no component " + std::string(name));
}

} // namespace

TEST(AccessibleNames, ControlsTakeTheirCaptionOrTheLabelBesideThemElseTheirHint)
{
    const std::vector<std::pair<std::string_view, std::string_view>> expected{
        {"Box", "Box"},             // a box its own caption
        {"EWide", "LWide"},         // a label over two columns still sits beside it
        {"EHour", "LHour"},         // the label to its left
        {"EMinute", ""},            // a field between: the label belongs to that one
        {"EDay", ""},               // a separator sign names nothing
        {"CBelow", "LAbove"},       // the label right above it
        {"CShifted", ""},           // above starts elsewhere
        {"BRead", "BRead"},         // its caption
        {"BBlank", "BBlank"},       // no label: a caption it gets later names it
        {"EInner", ""},             // a label outside its own container is not beside it
        {"NestedBox", "NestedBox"}, // a box inside a box too, not the outer caption
        {"BNested", "BNested"},
    };
    std::vector<std::pair<std::string_view, std::string_view>> sources;
    for (const auto& [control, from] : nameSources(box())) sources.emplace_back(control, from);
    EXPECT_EQ(sources, expected);
    EXPECT_EQ(namingLabel(box(), named("BRead")), ""); // captions are not labels
}

TEST(AccessibleNames, SpokenNameIsTheTrimmedTextElseTheReadableComponentName)
{
    const std::vector<std::tuple<std::string_view, std::string_view, std::string>> cases{
        {" Print Setup ", "ParPrintSetup", "Print Setup"},
        {"   ", "PageControlParameters1", "Page Control Parameters 1"},
        {"", "Button_write_prt", "Button write prt"},
        {"", "PNOV1", "PNOV 1"},
        {"", "functionp", "functionp"},
    };
    for (const auto& [text, component, name] : cases)
        EXPECT_EQ(accessibleName(text, component), name) << component;
}
