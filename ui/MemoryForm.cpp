/*
 * Keeps one Control record per component of the window table in a map keyed by name, built once by
 * the constructor. Each getter and setter finds its record through at(), which throws for an
 * unknown name, and checks with a has* predicate or a kind test that the control's kind has the
 * property before reading or writing it. Some values are derived rather than stored: a drop-down
 * list's text comes from its selection, an editable combo's index from its text, and a memo's
 * lines from its text. Hiding the tab of the page shown moves the page control's selection, and
 * grid cells are held column after column. setFocus only records the name.
 */
#include "ui/MemoryForm.h"

#include <algorithm>
#include <stdexcept>

namespace zw {

using layout::Kind;

namespace {

// The bus overview: addresses 0 ... 31, eight to a column.
constexpr int gridColumns = 4;
// Cells are stored column-major by cellIndex: col * 8 + row. For example, column 2, row 3 is cell
// 19, and the last of the 32 cells is column 3, row 7.
constexpr int gridRows = 8;

// Every failed kind check goes through here, so the error names both the control and the property
// asked for.
void require(bool has, std::string_view name, std::string_view property)
{
    if (!has)
        throw std::logic_error("form control " + std::string(name) + " has no " + std::string(property));
}

// Window, menus, status line, displays and the other kinds not listed here have text. List boxes
// have items and a selection but no text.
bool hasText(Kind kind)
{
    return kind != Kind::Separator && kind != Kind::PageControl && kind != Kind::Grid &&
           kind != Kind::Picture && kind != Kind::ListBox;
}

bool hasItems(Kind kind)
{
    return kind == Kind::Combo || kind == Kind::ListBox || kind == Kind::Memo;
}

// For a page control, the index is the page shown. Memos have items but no index.
bool hasItemIndex(Kind kind)
{
    return kind == Kind::Combo || kind == Kind::ListBox || kind == Kind::PageControl;
}

bool hasReadOnly(Kind kind)
{
    return kind == Kind::Edit || kind == Kind::Memo;
}

// Check marks exist only on check boxes and menu items.
bool hasChecked(Kind kind)
{
    return kind == Kind::CheckBox || kind == Kind::MenuItem;
}

// Empty text gives no lines, but a trailing newline gives a last empty line. For example, "a\nb"
// gives {"a","b"}, and "a\n" gives {"a",""}.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Compares addresses so that no separator goes before the first line. Both {} and {""} give "", so
// a memo set to one empty line reads back as having no lines.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        if (&line != &lines.front()) text += '\n';
        text += line;
    }
    return text;
}

} // namespace

// The table must list a page control before its pages, because at(component.parent) throws for a
// parent that is not yet in the map. A name that appears twice throws std::logic_error.
MemoryForm::MemoryForm(const std::vector<layout::Component>& components)
{
    for (const auto& component : components) {
        Control control{.kind = component.kind,
                        .editable = (component.flags & layout::Editable) != 0,
                        .parent = std::string(component.parent),
                        .text = std::string(component.text),
                        .hint = std::string(component.hint),
                        .items = {component.items.begin(), component.items.end()},
                        .itemIndex = component.itemIndex,
                        .visible = (component.flags & layout::Hidden) == 0,
                        .enabled = (component.flags & layout::Disabled) == 0,
                        .checked = (component.flags & layout::Checked) != 0,
                        .readOnly = (component.flags & layout::ReadOnly) != 0,
                        .scrollBars = (component.flags & layout::ScrollBars) != 0};
        switch (component.kind) {
        case Kind::Combo:
            // An editable combo starts with the text of its start item, or empty text. An
            // itemIndex beyond the items makes at() throw std::out_of_range.
            if (control.editable)
                control.text = control.itemIndex >= 0 ? control.items.at(control.itemIndex) : "";
            break;
        case Kind::Page:
            // A hidden page starts with its tab hidden; the page itself is there.
            control.tabVisible = control.visible;
            control.visible = true;
            at(component.parent).pages.emplace_back(component.name);
            break;
        // Every page control starts on its first page, whatever index the table gives.
        case Kind::PageControl: control.itemIndex = 0; break;
        // The grid starts with 32 empty cells.
        case Kind::Grid: control.cells.resize(gridColumns * gridRows); break;
        default: break;
        }
        if (!controls_.emplace(component.name, std::move(control)).second)
            throw std::logic_error("form control " + std::string(component.name) + " is defined twice");
    }
}

// The std::less<> comparator lets a string_view be looked up without building a std::string.
const MemoryForm::Control& MemoryForm::at(std::string_view name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end()) throw std::logic_error("no form control named " + std::string(name));
    return found->second;
}

MemoryForm::Control& MemoryForm::at(std::string_view name)
{
    // Goes through the const lookup so that both overloads share one search and one error.
    return const_cast<Control&>(std::as_const(*this).at(name));
}

// A drop-down list holds its selected item; the editable one holds its text, which is an item or not.
int MemoryForm::Control::itemOf(std::string_view text) const
{
    // Gives the index of the first equal item, or -1 when there is none.
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : int(found - items.begin());
}

std::string MemoryForm::text(std::string_view name) const
{
    const auto& control = at(name);
    require(hasText(control.kind), name, "text");
    // A drop-down list has no text of its own. Its text is the selected item, or empty when the
    // index is -1.
    if (control.kind == Kind::Combo && !control.editable)
        return control.itemIndex >= 0 ? control.items[control.itemIndex] : "";
    return control.text;
}

void MemoryForm::setText(std::string_view name, std::string_view text)
{
    auto& control = at(name);
    require(hasText(control.kind), name, "text");
    // Selects the first equal item. Text that matches no item clears the selection to -1 rather
    // than being stored.
    if (control.kind == Kind::Combo && !control.editable)
        control.itemIndex = control.itemOf(text);
    else
        control.text = text;
}

std::string MemoryForm::hint(std::string_view name) const
{
    return at(name).hint;
}

void MemoryForm::setHint(std::string_view name, std::string_view hint)
{
    at(name).hint = hint;
}

bool MemoryForm::visible(std::string_view name) const
{
    return at(name).visible;
}

void MemoryForm::setVisible(std::string_view name, bool visible)
{
    at(name).visible = visible;
}

bool MemoryForm::enabled(std::string_view name) const
{
    return at(name).enabled;
}

void MemoryForm::setEnabled(std::string_view name, bool enabled)
{
    at(name).enabled = enabled;
}

int MemoryForm::progress(std::string_view name) const
{
    const auto& control = at(name);
    require(control.kind == Kind::ProgressBar, name, "progress");
    return control.progress;
}

void MemoryForm::setProgress(std::string_view name, int percent)
{
    auto& control = at(name);
    require(control.kind == Kind::ProgressBar, name, "progress");
    // Clamps the value, so 150 becomes 100 and -5 becomes 0.
    control.progress = std::clamp(percent, 0, 100);
}

bool MemoryForm::checked(std::string_view name) const
{
    const auto& control = at(name);
    require(hasChecked(control.kind), name, "check mark");
    return control.checked;
}

void MemoryForm::setChecked(std::string_view name, bool checked)
{
    auto& control = at(name);
    require(hasChecked(control.kind), name, "check mark");
    control.checked = checked;
}

bool MemoryForm::readOnly(std::string_view name) const
{
    const auto& control = at(name);
    require(hasReadOnly(control.kind), name, "read-only state");
    return control.readOnly;
}

void MemoryForm::setReadOnly(std::string_view name, bool readOnly)
{
    auto& control = at(name);
    require(hasReadOnly(control.kind), name, "read-only state");
    control.readOnly = readOnly;
}

bool MemoryForm::scrollBars(std::string_view name) const
{
    const auto& control = at(name);
    require(control.kind == Kind::Memo, name, "scroll bars");
    return control.scrollBars;
}

void MemoryForm::setScrollBars(std::string_view name, bool shown)
{
    auto& control = at(name);
    require(control.kind == Kind::Memo, name, "scroll bars");
    control.scrollBars = shown;
}

int MemoryForm::itemIndex(std::string_view name) const
{
    const auto& control = at(name);
    require(hasItemIndex(control.kind), name, "item index");
    // For an editable combo, the stored itemIndex is ignored and the index is worked out from the
    // text each time.
    return control.editable ? control.itemOf(control.text) : control.itemIndex;
}

void MemoryForm::setItemIndex(std::string_view name, int index)
{
    auto& control = at(name);
    require(hasItemIndex(control.kind), name, "item index");
    // Unlike lists, a page control has no "none" choice: an index outside its pages throws
    // std::out_of_range. A page whose tab is hidden can still be selected.
    if (control.kind == Kind::PageControl) {
        if (index < 0 || index >= int(control.pages.size()))
            throw std::out_of_range(std::string(name) + " has no page " + std::to_string(index));
        control.itemIndex = index;
        return;
    }
    // An index out of range clears the selection. For example, with 3 items, an index of 5 or -2
    // gives -1.
    control.itemIndex = index >= 0 && index < int(control.items.size()) ? index : -1;
    // Keeps an editable combo's text in step with the index just set.
    if (control.editable) control.text = control.itemIndex >= 0 ? control.items[control.itemIndex] : "";
}

std::vector<std::string> MemoryForm::items(std::string_view name) const
{
    const auto& control = at(name);
    require(hasItems(control.kind), name, "items");
    // A memo's items are its text split at newlines. Nothing else is stored for them.
    return control.kind == Kind::Memo ? splitLines(control.text) : control.items;
}

void MemoryForm::setItems(std::string_view name, const std::vector<std::string>& items)
{
    auto& control = at(name);
    require(hasItems(control.kind), name, "items");
    if (control.kind == Kind::Memo) {
        control.text = joinLines(items);
        return;
    }
    // Replacing the items of a list drops its selection and clears its text.
    control.items = items;
    control.itemIndex = -1;
    control.text.clear();
}

void MemoryForm::addItem(std::string_view name, std::string_view item)
{
    auto& control = at(name);
    require(hasItems(control.kind), name, "items");
    if (control.kind != Kind::Memo) {
        control.items.emplace_back(item);
    } else if (control.text.empty()) {
        control.text = item;
    } else {
        control.text.append("\n").append(item);
    }
}

// Checks only that the control is a memo. Nothing else changes.
void MemoryForm::moveCaretToEnd(std::string_view memo)
{
    // The form has no view: only the kind is checked, as on the window.
    require(at(memo).kind == Kind::Memo, memo, "caret");
}

bool MemoryForm::tabVisible(std::string_view page) const
{
    const auto& control = at(page);
    require(control.kind == Kind::Page, page, "tab");
    return control.tabVisible;
}

// Showing a tab never changes the selection. Hiding the tab of the page shown moves it: for pages
// A, B, C with B shown, hiding B selects C if C's tab is visible, otherwise A. If no other tab is
// visible, the index stays on B.
void MemoryForm::setTabVisible(std::string_view page, bool visible)
{
    auto& control = at(page);
    require(control.kind == Kind::Page, page, "tab");
    control.tabVisible = visible;
    auto& pageControl = at(control.parent);
    const auto& pages = pageControl.pages;
    const int index = int(std::find(pages.begin(), pages.end(), page) - pages.begin());
    if (visible || index != pageControl.itemIndex) return;
    const auto shown = [&](int i) { return at(pages[i]).tabVisible; };
    for (int i = index + 1; i < int(pages.size()); ++i)
        if (shown(i)) return void(pageControl.itemIndex = i);
    for (int i = index - 1; i >= 0; --i)
        if (shown(i)) return void(pageControl.itemIndex = i);
}

const MemoryForm::Control& MemoryForm::grid(std::string_view name) const
{
    const auto& control = at(name);
    require(control.kind == Kind::Grid, name, "cells");
    return control;
}

MemoryForm::Control& MemoryForm::grid(std::string_view name)
{
    return const_cast<Control&>(std::as_const(*this).grid(name));
}

// Validates the coordinates before computing the index and throws std::out_of_range for a column
// outside 0..3 or a row outside 0..7.
std::size_t MemoryForm::cellIndex(std::string_view grid, int col, int row)
{
    if (col < 0 || col >= gridColumns || row < 0 || row >= gridRows)
        throw std::out_of_range(std::string(grid) + " has no cell " + std::to_string(col) + ", " +
                                std::to_string(row));
    return std::size_t(col * gridRows + row);
}

std::string MemoryForm::cell(std::string_view grid, int col, int row) const
{
    // The grid lookup runs before the range check here, so a name that is not a grid throws
    // std::logic_error even when the coordinates are also bad.
    return this->grid(grid).cells[cellIndex(grid, col, row)];
}

void MemoryForm::setCell(std::string_view grid, int col, int row, std::string_view text)
{
    // The range check runs first here, so bad coordinates throw std::out_of_range before the kind
    // of the control is checked.
    const auto index = cellIndex(grid, col, row);
    this->grid(grid).cells[index] = text;
}

std::pair<int, int> MemoryForm::currentCell(std::string_view grid) const
{
    return this->grid(grid).current;
}

void MemoryForm::setCurrentCell(std::string_view grid, int col, int row)
{
    // Called only for its range check, which throws before the current cell changes.
    cellIndex(grid, col, row);
    this->grid(grid).current = {col, row};
}

void MemoryForm::setFocus(std::string_view name)
{
    // Looks the name up only to reject unknown names. Any kind of control can take the focus.
    at(name);
    focused_ = name;
}

} // namespace zw
