/*
 * Applies one column of a translation table to the window's controls, and checks a table before it
 * is used. Both entry points index the components by name and split each row key into control and
 * property. propertyOf then decides what the row may set for that kind of control.
 * applyTranslations writes captions, edit texts, hints and lists only where the control still
 * shows a design or table text. firstRowPassedOver reports the first row that would be skipped and
 * why.
 */
#include "ui/LanguageApply.h"

#include "ui/TableTexts.h"

#include <algorithm>
#include <map>

namespace zw {

using layout::Component;
using layout::Kind;

namespace {

bool hasCaption(Kind kind)
{
    switch (kind) {
    case Kind::Window:
    case Kind::Menu:
    case Kind::MenuItem:
    case Kind::Page:
    case Kind::Group:
    case Kind::Panel:
    case Kind::Label:
    case Kind::Button:
    case Kind::CheckBox: return true;
    default: return false;
    }
}

bool hasList(Kind kind)
{
    return kind == Kind::Combo || kind == Kind::ListBox || kind == Kind::Memo;
}

using ComponentsByName = std::map<std::string_view, const Component*, std::less<>>;

ComponentsByName byName(const std::vector<Component>& components)
{
    ComponentsByName named;
    // The window is stored under TForm1, the key its rows use. A later component with the same
    // name replaces an earlier one.
    for (const auto& c : components) named[c.kind == Kind::Window ? std::string_view("TForm1") : c.name] = &c;
    return named;
}

// The control a row names and the property after its dot ("PSFU1.Items").
struct RowTarget {
    std::string_view name;
    std::string_view property;
};

RowTarget targetOf(const TranslationRow& row)
{
    const auto dot = row.key.find('.');
    const std::string_view key = row.key;
    // A key without a dot gives an empty property: "PSFU1" gives {PSFU1, empty}, and "PSFU1.Items"
    // gives {PSFU1, Items}.
    return {key.substr(0, dot), dot == std::string::npos ? std::string_view() : key.substr(dot + 1)};
}

// Which property of its control a row sets, or nothing when the control has no such property.
enum class Property { None, Caption, Hint, List, Text };

Property propertyOf(const TranslationRow& row, std::string_view property, Kind kind)
{
    if (row.section == "stCaptions" && property.empty() && hasCaption(kind)) return Property::Caption;
    // Hints apply to every kind except separators.
    if (row.section == "stHints" && property.empty() && kind != Kind::Separator) return Property::Hint;
    if (row.section == "stMultiLines" && (property == "Items" || property == "Lines") && hasList(kind))
        return Property::List;
    if (row.section == "stOtherStrings" && property == "Text" && kind == Kind::Edit) return Property::Text;
    return Property::None;
}

std::string whyPassedOver(const TranslationRow& row, const ComponentsByName& components)
{
    // Dialog captions, and the texts listed in tableTextsBeyondTheWindow, are not checked against
    // this window's controls, so they never count as passed over.
    if (row.section == "stDlgsCaptions") return {};
    const auto& beyond = tableTextsBeyondTheWindow();
    if (std::any_of(beyond.begin(), beyond.end(),
                    [&](const TableText& t) { return t.section == row.section && t.key == row.key; }))
        return {};
    const auto [name, property] = targetOf(row);
    const auto found = components.find(name);
    if (found == components.end()) return "no control of the window is named \"" + std::string(name) + "\"";
    const Component& c = *found->second;
    if (propertyOf(row, property, c.kind) == Property::None)
        return "\"" + row.key + "\" is nothing " + row.section + " can set";
    if (row.section != "stMultiLines") return {};
    static constexpr const char* ColumnNames[] = {"english", "chinese", "german"};
    // Empty columns are skipped. A column that splitCommaText cannot split is not reported as a
    // length mismatch here.
    for (int col = 0; col < LanguageColumns; ++col) {
        if (row.values[col].empty()) continue;
        const auto items = splitCommaText(row.values[col]);
        if (items && items->size() != c.items.size())
            return "the " + std::string(ColumnNames[col]) + " list has " + std::to_string(items->size()) +
                   " items, " + std::string(name) + " has " + std::to_string(c.items.size());
    }
    return {};
}

// True when shown is the design text or the row's text in any language.
bool showsRowText(const std::string& shown, std::string_view design, const TranslationRow& row)
{
    if (shown == design) return true;
    // Columns run from 1 to LanguageColumns, as row.in takes them.
    for (int col = 1; col <= LanguageColumns; ++col)
        if (shown == row.in(col)) return true;
    return false;
}

void applyList(Form& form, const Component& c, const TranslationRow& row, int column)
{
    const auto wanted = splitCommaText(row.in(column));
    const auto shown = form.items(c.name);
    if (!wanted || wanted->size() != shown.size()) return;
    // The list counts as the program's own when it equals the design items or any column's list,
    // so a list filled at run time stays. A list already showing the wanted items is not
    // rewritten.
    bool ours = std::equal(shown.begin(), shown.end(), c.items.begin(), c.items.end());
    for (int col = 1; col <= LanguageColumns && !ours; ++col) ours = splitCommaText(row.in(col)) == shown;
    if (!ours || *wanted == shown) return;
    if (c.kind == Kind::Memo) {
        form.setItems(c.name, *wanted);
        return;
    }
    // The index and typed text are read before setItems replaces the list. The index stays valid
    // because the lengths match. An editable combo with no selection gets its typed text back.
    const int index = form.itemIndex(c.name);
    const std::string typed = form.text(c.name);
    form.setItems(c.name, *wanted);
    if (index >= 0)
        form.setItemIndex(c.name, index);
    else if (c.flags & layout::Editable)
        form.setText(c.name, typed);
}

} // namespace

void applyTranslations(Form& form, const std::vector<Component>& components, const TranslationTable& table,
                       int column)
{
    const ComponentsByName named = byName(components);
    for (const auto& row : table.rows) {
        const auto [name, property] = targetOf(row);
        const auto found = named.find(name);
        // Rows naming no control are skipped silently here; firstRowPassedOver is where they are
        // reported.
        if (found == named.end()) continue;
        const Component& c = *found->second;
        const std::string& value = row.in(column);

        switch (propertyOf(row, property, c.kind)) {
        case Property::Caption:
        case Property::Text:
            // The test accepts the design text and every column, so a switch from German to
            // Chinese replaces the caption as well as a switch from the design text.
            if (showsRowText(form.text(c.name), c.text, row)) form.setText(c.name, value);
            break;
        case Property::Hint:
            if (showsRowText(form.hint(c.name), c.hint, row)) form.setHint(c.name, value);
            break;
        case Property::List: applyList(form, c, row, column); break;
        case Property::None: break;
        }
    }
}

std::string firstRowPassedOver(const TranslationTable& table, const std::vector<Component>& components)
{
    const ComponentsByName named = byName(components);
    for (const auto& row : table.rows)
        if (std::string why = whyPassedOver(row, named); !why.empty())
            return "line " + std::to_string(row.line) + ": " + why;
    return {};
}

} // namespace zw
