#include "ui/LanguageApply.h"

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

// True when shown is the design text or the row's text in any language.
bool showsRowText(const std::string& shown, std::string_view design, const TranslationRow& row)
{
    if (shown == design) return true;
    for (int col = 1; col <= LanguageColumns; ++col)
        if (shown == row.in(col)) return true;
    return false;
}

void applyList(Form& form, const Component& c, const TranslationRow& row, int column)
{
    const auto wanted = splitCommaText(row.in(column));
    const auto shown = form.items(c.name);
    if (!wanted || wanted->size() != shown.size()) return;
    bool ours = std::equal(shown.begin(), shown.end(), c.items.begin(), c.items.end());
    for (int col = 1; col <= LanguageColumns && !ours; ++col) ours = splitCommaText(row.in(col)) == shown;
    if (!ours || *wanted == shown) return;
    if (c.kind == Kind::Memo) {
        form.setItems(c.name, *wanted);
        return;
    }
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
    std::map<std::string_view, const Component*, std::less<>> byName;
    for (const auto& c : components)
        byName[c.kind == Kind::Window ? std::string_view("TForm1") : c.name] = &c;

    for (const auto& row : table.rows) {
        const auto dot = row.key.find('.');
        const std::string_view name = std::string_view(row.key).substr(0, dot);
        const std::string_view property =
            dot == std::string::npos ? std::string_view() : std::string_view(row.key).substr(dot + 1);
        const auto found = byName.find(name);
        if (found == byName.end()) continue;
        const Component& c = *found->second;
        const std::string& value = row.in(column);

        if (row.section == "stCaptions" && property.empty() && hasCaption(c.kind)) {
            if (showsRowText(form.text(c.name), c.text, row)) form.setText(c.name, value);
        } else if (row.section == "stHints" && property.empty() && c.kind != Kind::Separator) {
            if (showsRowText(form.hint(c.name), c.hint, row)) form.setHint(c.name, value);
        } else if (row.section == "stMultiLines" && (property == "Items" || property == "Lines") &&
                   hasList(c.kind)) {
            applyList(form, c, row, column);
        } else if (row.section == "stOtherStrings" && property == "Text" && c.kind == Kind::Edit) {
            if (showsRowText(form.text(c.name), c.text, row)) form.setText(c.name, value);
        }
    }
}

} // namespace zw
