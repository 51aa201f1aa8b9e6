#include "ui/AccessibleNames.h"

#include "ui/TabOrder.h"

#include <algorithm>
#include <cctype>

namespace zw {

using layout::Component;
using layout::Kind;

namespace {

// What a screen reader names: whatever takes the focus, and the progress bar that reads out a
// long wait.
bool isControl(Kind kind)
{
    return takesFocus(kind) || kind == Kind::ProgressBar;
}

bool hasCaption(Kind kind)
{
    return kind == Kind::Button || kind == Kind::CheckBox || kind == Kind::ProgressBar;
}

bool onRow(const Component& c, int row)
{
    return c.place.row <= row && row < c.place.row + c.place.rowSpan;
}

// A label of signs only (" /" between date fields) separates controls, it names none.
bool names(const Component& label)
{
    return label.kind == Kind::Label &&
           std::any_of(label.text.begin(), label.text.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string readable(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = name[i];
        const unsigned char before = i > 0 ? name[i - 1] : ' ';
        const bool wordStart = (std::isupper(c) && std::islower(before)) ||
                               (std::isdigit(c) && std::isalpha(before)) ||
                               (std::isalpha(c) && std::isdigit(before));
        if (c == '_') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        if (wordStart && !out.empty() && out.back() != ' ') out += ' ';
        out += static_cast<char>(c);
    }
    return std::string(trimmed(out));
}

} // namespace

std::string_view namingLabel(const std::vector<Component>& components, const Component& control)
{
    const auto& at = control.place;
    const Component* left = nullptr;
    for (const auto& c : components) {
        if (!names(c) || c.parent != control.parent || !onRow(c, at.row)) continue;
        const int end = c.place.col + c.place.colSpan;
        if (end <= at.col && (!left || end > left->place.col + left->place.colSpan)) left = &c;
    }
    if (left) {
        const int end = left->place.col + left->place.colSpan;
        bool between = false;
        for (const auto& c : components)
            between |= &c != &control && c.parent == control.parent && onRow(c, at.row) &&
                       c.place.col >= end && c.place.col < at.col;
        if (!between) return left->name;
    }
    for (const auto& c : components)
        if (names(c) && c.parent == control.parent && c.place.row + c.place.rowSpan == at.row &&
            c.place.col == at.col)
            return c.name;
    return {};
}

std::vector<NameSource> nameSources(const std::vector<Component>& components)
{
    std::vector<NameSource> sources;
    for (const auto& c : components) {
        // A framed box is named by its own caption: a box without a name of its own is announced
        // with the caption of the box around it, so every box inside would sound the same.
        if (c.kind == Kind::Group && !c.text.empty()) sources.push_back({c.name, c.name});
        if (!isControl(c.kind)) continue;
        // A caption left empty in the design may still be filled in later; a label beside it wins.
        const std::string_view label = namingLabel(components, c);
        const bool ownCaption = hasCaption(c.kind) && (!c.text.empty() || label.empty());
        sources.push_back({c.name, ownCaption ? c.name : label});
    }
    return sources;
}

std::string accessibleName(std::string_view text, std::string_view componentName)
{
    const std::string_view shown = trimmed(text);
    return shown.empty() ? readable(componentName) : std::string(shown);
}

} // namespace zw
