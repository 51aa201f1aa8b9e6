/*
 * Puts the Form interface over the Qt widgets built from the component table. Each property call
 * looks its control up by name and switches on the control's kind to the matching widget call. A
 * kind without that property throws logic_error. The constructor builds the window, connects each
 * handler to the signal that means an operator action, gives controls their screen-reader names,
 * sets the tab order and centres the window. Program changes that would emit a page signal are
 * made under a QSignalBlocker. Each change of text or hint renames the controls that the changed
 * component names.
 */
#include "ui/QtForm.h"

#include "ui/AccessibleNames.h"
#include "ui/QtKeyFilter.h"
#include "ui/QtMainWindow.h"
#include "ui/QtText.h"
#include "ui/TabOrder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>

namespace zw {

using layout::Component;
using layout::Kind;

namespace {

std::string str(const QString& text)
{
    return text.toStdString();
}

// Nothing is checked in the cast, so callers must match control.kind to T before using it.
template <class T> T* as(const QtControl& control)
{
    return static_cast<T*>(control.object);
}

// Only for kinds that are widgets: menus, menu items and separators hold a QAction, which isAction
// picks out first.
QWidget* widget(const QtControl& control)
{
    return static_cast<QWidget*>(control.object);
}

// These kinds are QActions, not widgets, so the property methods branch on this before using any
// widget call.
bool isAction(Kind kind)
{
    return kind == Kind::Menu || kind == Kind::MenuItem || kind == Kind::Separator;
}

// Each property method calls this for a kind that lacks the property. It never returns, so the
// switch defaults after it need no return value.
[[noreturn]] void noProperty(std::string_view name, std::string_view property)
{
    throw std::logic_error("form control " + std::string(name) + " has no " + std::string(property));
}

// The index is asked of the owning tab widget on each call instead of being stored. Qt gives -1
// when the page is not in it.
int pageIndex(const QtControl& page)
{
    return page.tabs->indexOf(widget(page));
}

// Columns come first here and in the Form interface, while QTableWidget takes the row first. A
// cell outside the grid throws out_of_range before any item is looked up.
void checkCell(const QTableWidget& grid, std::string_view name, int col, int row)
{
    if (col < 0 || col >= grid.columnCount() || row < 0 || row >= grid.rowCount())
        throw std::out_of_range(std::string(name) + " has no cell " + std::to_string(col) + ", " +
                                std::to_string(row));
}

} // namespace

// The controls are built first because connecting handlers, naming controls and setting the tab
// order all find their controls through at().
QtForm::QtForm(const std::vector<Component>& components) : window_(std::make_unique<QtMainWindow>())
{
    controls_ = buildWindow(*window_, components);
    for (const auto& component : components)
        if (!component.handler.empty()) connectHandler(component);
    // Each pair is filed under the component whose text names the control, or under the control
    // itself when its own hint names it. So {edit E, label L} is stored under L, and {button B,
    // empty} under B.
    for (const auto& [control, from] : nameSources(components))
        namedBy_.emplace(std::string(from.empty() ? control : from),
                         std::pair(std::string(control), std::string(from)));
    // Each control gets its first screen-reader name from the texts and hints the built widgets
    // already carry.
    for (const auto& [source, named] : namedBy_) nameControl(named.first, named.second);
    // Tab follows the page as it reads, not the order the table happens to list the controls in.
    const auto order = tabOrder(components);
    // The order is set pair by pair, each control after the one before it. With fewer than two
    // controls, nothing is set.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widget(at(order[i - 1])), widget(at(order[i])));
    // The window's own centre is moved onto the centre of the screen's free area. Without a
    // primary screen, the window stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_->move(screen->availableGeometry().center() - window_->rect().center());
}

QtForm::~QtForm()
{
    // Widgets being torn down may still report changes; the application no longer takes them.
    dispatcher_ = nullptr;
    // With the key dispatcher empty, a memo's key filter passes each key on unchanged.
    keyDispatcher_ = nullptr;
    window_.reset();
}

// An unknown name throws logic_error, so a misspelt control name fails at once instead of being
// ignored.
const QtControl& QtForm::at(std::string_view name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end()) throw std::logic_error("no form control named " + std::string(name));
    return found->second;
}

// The non-const lookup reuses the const one and casts const away. That is sound because this
// object itself is not const.
QtControl& QtForm::at(std::string_view name)
{
    return const_cast<QtControl&>(std::as_const(*this).at(name));
}

QObject* QtForm::object(std::string_view name) const
{
    return at(name).object;
}

void QtForm::setCloseHook(std::function<bool()> hook)
{
    window_->setCloseHook(std::move(hook));
}

// An empty dispatcher drops the event. This is what makes signals during destruction harmless.
void QtForm::dispatch(std::string_view handler, std::string_view sender) const
{
    if (dispatcher_) dispatcher_(handler, sender);
}

// The spoken name is built by accessibleName from the naming component's text, or from the
// control's own hint when from is empty, together with the control's name.
void QtForm::nameControl(std::string_view control, std::string_view from)
{
    const QString name = toQString(accessibleName(from.empty() ? hint(control) : text(from), control));
    widget(at(control))->setAccessibleName(name);
}

// equal_range finds each control the changed component names, so one label change renames every
// control it labels.
void QtForm::renameControlsNamedBy(std::string_view source)
{
    const auto [first, last] = namedBy_.equal_range(source);
    for (auto it = first; it != last; ++it) nameControl(it->second.first, it->second.second);
}

// The handler and control names are copied into owned strings, so the lambdas do not rely on the
// component table staying alive.
void QtForm::connectHandler(const Component& component)
{
    const auto& control = at(component.name);
    const std::string handler(component.handler);
    const std::string name(component.name);
    const auto run = [this, handler, name] { dispatch(handler, name); };
    switch (control.kind) {
    case Kind::Button:
    case Kind::CheckBox: {
        auto* button = as<QAbstractButton>(control);
        // clicked, unlike toggled, is not emitted by setChecked, so a check mark set by the
        // program does not dispatch.
        QObject::connect(button, &QAbstractButton::clicked, button, run);
        return;
    }
    case Kind::MenuItem: {
        auto* action = as<QAction>(control);
        // triggered reports the state after Qt's own toggle. Setting !checked undoes that toggle,
        // so the handler finds the mark as it was.
        QObject::connect(action, &QAction::triggered, action, [action, run](bool checked) {
            // The handlers set the check marks themselves; a click does not toggle them.
            if (action->isCheckable()) action->setChecked(!checked);
            run();
        });
        return;
    }
    case Kind::Combo: {
        auto* combo = as<QComboBox>(control);
        // activated comes only from the operator picking an item, and textEdited only from typing.
        // So setCurrentIndex and setEditText by the program never dispatch.
        QObject::connect(combo, &QComboBox::activated, combo, run);
        if (combo->isEditable()) QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, run);
        return;
    }
    case Kind::PageControl: {
        auto* tabs = as<QTabWidget>(control);
        // currentChanged is also emitted for the program's own changes, which is why setItemIndex
        // and setTabVisible block this widget's signals.
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, run);
        return;
    }
    case Kind::Grid: {
        auto* grid = as<QTableWidget>(control);
        // Qt gives the row first. The cell is made current before the handler runs, so currentCell
        // inside the handler returns the clicked cell.
        QObject::connect(grid, &QTableWidget::cellClicked, grid, [grid, run](int row, int col) {
            grid->setCurrentCell(row, col);
            run();
        });
        return;
    }
    case Kind::Memo:
        // The lambda returns the key to go on with: the key dispatcher's answer, or the key itself
        // when no key dispatcher is set.
        new QtKeyFilter(control.object, [this, handler, name](int key) {
            return keyDispatcher_ ? keyDispatcher_(handler, name, key) : key;
        });
        return;
    // A handler on any other kind is an error in the table, reported while the form is built.
    default: throw std::logic_error("form control " + name + " has a handler but no event to run it");
    }
}

std::string QtForm::text(std::string_view name) const
{
    const auto& control = at(name);
    switch (control.kind) {
    case Kind::Window: return str(window_->windowTitle());
    case Kind::Menu:
    case Kind::MenuItem: return str(as<QAction>(control)->text());
    case Kind::StatusLine:
    case Kind::Display:
    case Kind::Label: {
        const auto* label = as<QLabel>(control);
        // A text that frameTexts_ still holds for a later frame is returned in place of the one
        // painted, so a read gives the last text set.
        return str(frameTexts_.waiting(*label).value_or(label->text()));
    }
    case Kind::Page: return str(control.tabs->tabText(pageIndex(control)));
    case Kind::Group: return str(as<QGroupBox>(control)->title());
    // A panel's caption is a dynamic "caption" property, the same one showText writes.
    case Kind::Panel: return str(control.object->property("caption").toString());
    case Kind::Edit: return str(as<QLineEdit>(control)->text());
    case Kind::Combo: return str(as<QComboBox>(control)->currentText());
    case Kind::CheckBox:
    case Kind::Button: return str(as<QAbstractButton>(control)->text());
    case Kind::Memo: return str(as<QPlainTextEdit>(control)->toPlainText());
    // A progress bar's text is its format string, not its value.
    case Kind::ProgressBar: return str(as<QProgressBar>(control)->format());
    default: noProperty(name, "text");
    }
}

void QtForm::setText(std::string_view name, std::string_view text)
{
    QtControl& control = at(name);
    // The poll gives most of these labels the same text with every value: nothing to do then.
    if (control.perValue != PerValue::No) {
        // For example, a poll setting "12.3" twice returns here the second time, so neither the
        // frame texts nor the renaming run again.
        if (control.perValueText == text) return;
        control.perValueText = text;
    }
    showText(control, name, text);
    // This runs after every shown change, because each control named by this one has its spoken
    // name built from this text.
    renameControlsNamedBy(name);
}

void QtForm::showText(const QtControl& control, std::string_view name, std::string_view text)
{
    const QString value = toQString(text);
    switch (control.kind) {
    case Kind::Window: return window_->setWindowTitle(value);
    case Kind::Menu:
    case Kind::MenuItem: return as<QAction>(control)->setText(value);
    case Kind::StatusLine:
    case Kind::Display:
    case Kind::Label:
        // Labels rewritten per value go through frameTexts_, which picks at each frame the last
        // text or the next differing one, as perValue says.
        if (control.perValue != PerValue::No)
            return frameTexts_.set(*as<QLabel>(control), value, control.perValue);
        return as<QLabel>(control)->setText(value);
    case Kind::Page: return control.tabs->setTabText(pageIndex(control), value);
    case Kind::Group: return as<QGroupBox>(control)->setTitle(value);
    case Kind::Panel: control.object->setProperty("caption", value); return;
    case Kind::Edit: return as<QLineEdit>(control)->setText(value);
    case Kind::Combo: {
        auto* combo = as<QComboBox>(control);
        // findText gives -1 for a text that is not an item, which leaves no item selected. An
        // editable list then still shows the text itself.
        combo->setCurrentIndex(combo->findText(value));
        if (combo->isEditable()) combo->setEditText(value);
        return;
    }
    case Kind::CheckBox:
    case Kind::Button: return as<QAbstractButton>(control)->setText(value);
    case Kind::Memo: return as<QPlainTextEdit>(control)->setPlainText(value);
    case Kind::ProgressBar: return as<QProgressBar>(control)->setFormat(value);
    default: noProperty(name, "text");
    }
}

// Menu entries keep their hint as a property: the menus show no tool tips, and an action's tool tip
// falls back to its text.
std::string QtForm::hint(std::string_view name) const
{
    const auto& control = at(name);
    if (isAction(control.kind)) return str(control.object->property("hint").toString());
    return str(widget(control)->toolTip());
}

void QtForm::setHint(std::string_view name, std::string_view hint)
{
    const auto& control = at(name);
    if (isAction(control.kind))
        control.object->setProperty("hint", toQString(hint));
    else
        widget(control)->setToolTip(toQString(hint));
    // A control with no label is named by its own hint, so a hint change renames it too.
    renameControlsNamedBy(name);
}

bool QtForm::visible(std::string_view name) const
{
    const auto& control = at(name);
    if (isAction(control.kind)) return as<QAction>(control)->isVisible();
    // A page counts as visible by its content widget, not its tab. isHidden reads only the
    // control's own flag, so a control still counts as visible while its parent is hidden.
    return !(control.kind == Kind::Page ? control.content : widget(control))->isHidden();
}

void QtForm::setVisible(std::string_view name, bool visible)
{
    const auto& control = at(name);
    if (isAction(control.kind)) return as<QAction>(control)->setVisible(visible);
    (control.kind == Kind::Page ? control.content : widget(control))->setVisible(visible);
}

bool QtForm::enabled(std::string_view name) const
{
    const auto& control = at(name);
    // Actions report the flag that setEnabled stored in the control, not the action's own state.
    if (isAction(control.kind)) return control.enabled;
    // Only the widget's own setEnabled(false) sets WA_ForceDisabled, while isEnabled also turns
    // false under a disabled parent. So this reads the control's own setting.
    return !widget(control)->testAttribute(Qt::WA_ForceDisabled);
}

void QtForm::setEnabled(std::string_view name, bool enabled)
{
    auto& control = at(name);
    if (isAction(control.kind)) {
        control.enabled = enabled;
        return as<QAction>(control)->setEnabled(enabled);
    }
    widget(control)->setEnabled(enabled);
}

bool QtForm::readOnly(std::string_view name) const
{
    const auto& control = at(name);
    if (control.kind == Kind::Edit) return as<QLineEdit>(control)->isReadOnly();
    if (control.kind == Kind::Memo) return as<QPlainTextEdit>(control)->isReadOnly();
    // Any kind other than an edit or a memo throws here.
    noProperty(name, "read-only state");
}

void QtForm::setReadOnly(std::string_view name, bool readOnly)
{
    const auto& control = at(name);
    if (control.kind == Kind::Edit) return as<QLineEdit>(control)->setReadOnly(readOnly);
    if (control.kind != Kind::Memo) noProperty(name, "read-only state");
    as<QPlainTextEdit>(control)->setReadOnly(readOnly);
}

bool QtForm::scrollBars(std::string_view name) const
{
    const auto& control = at(name);
    if (control.kind != Kind::Memo) noProperty(name, "scroll bars");
    // Scroll bars count as shown only when the vertical one is forced on. As-needed counts as not
    // shown.
    return as<QPlainTextEdit>(control)->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void QtForm::setScrollBars(std::string_view name, bool shown)
{
    const auto& control = at(name);
    if (control.kind != Kind::Memo) noProperty(name, "scroll bars");
    auto* memo = as<QPlainTextEdit>(control);
    const auto policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    memo->setHorizontalScrollBarPolicy(policy);
    memo->setVerticalScrollBarPolicy(policy);
}

int QtForm::progress(std::string_view name) const
{
    const auto& control = at(name);
    if (control.kind != Kind::ProgressBar) noProperty(name, "progress");
    return as<QProgressBar>(control)->value();
}

void QtForm::setProgress(std::string_view name, int percent)
{
    const auto& control = at(name);
    if (control.kind != Kind::ProgressBar) noProperty(name, "progress");
    // Values outside 0 to 100 are clamped: 130 shows as 100, and -5 as 0.
    as<QProgressBar>(control)->setValue(std::clamp(percent, 0, 100));
}

bool QtForm::checked(std::string_view name) const
{
    const auto& control = at(name);
    if (control.kind == Kind::CheckBox) return as<QCheckBox>(control)->isChecked();
    if (control.kind == Kind::MenuItem) return as<QAction>(control)->isChecked();
    noProperty(name, "check mark");
}

void QtForm::setChecked(std::string_view name, bool checked)
{
    const auto& control = at(name);
    if (control.kind == Kind::CheckBox) return as<QCheckBox>(control)->setChecked(checked);
    if (control.kind != Kind::MenuItem) noProperty(name, "check mark");
    auto* action = as<QAction>(control);
    // A menu item becomes checkable the first time it is checked. Clearing the mark later leaves
    // it checkable.
    if (checked) action->setCheckable(true);
    action->setChecked(checked);
}

int QtForm::itemIndex(std::string_view name) const
{
    const auto& control = at(name);
    switch (control.kind) {
    case Kind::Combo: {
        const auto* combo = as<QComboBox>(control);
        // The editable list shows what was typed or picked; it counts as an item only when it is one.
        return combo->isEditable() ? combo->findText(combo->currentText()) : combo->currentIndex();
    }
    case Kind::ListBox: return as<QListWidget>(control)->currentRow();
    case Kind::PageControl: return as<QTabWidget>(control)->currentIndex();
    default: noProperty(name, "item index");
    }
}

void QtForm::setItemIndex(std::string_view name, int index)
{
    const auto& control = at(name);
    switch (control.kind) {
    case Kind::Combo: {
        auto* combo = as<QComboBox>(control);
        // An index out of range clears the selection instead of throwing: 5 in a list of three
        // items selects nothing. The list box below does the same.
        return combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
    case Kind::ListBox: {
        auto* list = as<QListWidget>(control);
        return list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    }
    case Kind::PageControl: {
        auto* tabs = as<QTabWidget>(control);
        // Unlike the lists, a page control throws for an index out of range.
        if (index < 0 || index >= tabs->count())
            throw std::out_of_range(std::string(name) + " has no page " + std::to_string(index));
        // Blocked so that currentChanged does not reach the PageControl handler. The program
        // changing the page is no page change by the operator.
        const QSignalBlocker quiet(tabs);
        return tabs->setCurrentIndex(index);
    }
    default: noProperty(name, "item index");
    }
}

std::vector<std::string> QtForm::items(std::string_view name) const
{
    const auto& control = at(name);
    std::vector<std::string> items;
    switch (control.kind) {
    case Kind::Combo: {
        const auto* combo = as<QComboBox>(control);
        for (int i = 0; i < combo->count(); ++i) items.push_back(str(combo->itemText(i)));
        return items;
    }
    case Kind::ListBox: {
        const auto* list = as<QListWidget>(control);
        for (int i = 0; i < list->count(); ++i) items.push_back(str(list->item(i)->text()));
        return items;
    }
    case Kind::Memo: {
        const QString text = as<QPlainTextEdit>(control)->toPlainText();
        // An empty memo gives no lines, where split would give one empty line.
        if (text.isEmpty()) return items;
        // Splitting on newlines keeps a trailing empty line: "a\nb\n" gives "a", "b" and "".
        for (const auto& line : text.split(u'\n')) items.push_back(str(line));
        return items;
    }
    default: noProperty(name, "items");
    }
}

void QtForm::setItems(std::string_view name, const std::vector<std::string>& items)
{
    const auto& control = at(name);
    QStringList lines;
    for (const auto& item : items) lines.append(toQString(item));
    switch (control.kind) {
    case Kind::Combo: {
        auto* combo = as<QComboBox>(control);
        combo->clear();
        combo->addItems(lines);
        // After the refill no item is selected, by the same rule as in addItem: the program
        // selects items itself.
        return combo->setCurrentIndex(-1);
    }
    case Kind::ListBox: {
        auto* list = as<QListWidget>(control);
        list->clear();
        return list->addItems(lines);
    }
    // A single empty item becomes an empty memo, which items then reads back as no lines.
    case Kind::Memo: return as<QPlainTextEdit>(control)->setPlainText(lines.join(u'\n'));
    default: noProperty(name, "items");
    }
}

void QtForm::addItem(std::string_view name, std::string_view item)
{
    const auto& control = at(name);
    switch (control.kind) {
    case Kind::Combo: {
        // A list that gets its first item selects it by itself; the program selects items itself.
        auto* combo = as<QComboBox>(control);
        const bool first = combo->count() == 0;
        // The typed text is kept because setCurrentIndex(-1) clears an editable list's edit text.
        // It is put back just below.
        const QString typed = combo->currentText();
        combo->addItem(toQString(item));
        if (!first) return;
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(typed);
        return;
    }
    case Kind::ListBox: return as<QListWidget>(control)->addItem(toQString(item));
    // Each item becomes a new last paragraph of the memo.
    case Kind::Memo: return as<QPlainTextEdit>(control)->appendPlainText(toQString(item));
    default: noProperty(name, "items");
    }
}

void QtForm::moveCaretToEnd(std::string_view memo)
{
    const auto& control = at(memo);
    if (control.kind != Kind::Memo) noProperty(memo, "caret");
    auto* edit = as<QPlainTextEdit>(control);
    // The caret goes to the end of the text, and the view scrolls so that it can be seen.
    edit->moveCursor(QTextCursor::End);
    edit->ensureCursorVisible();
}

bool QtForm::tabVisible(std::string_view page) const
{
    const auto& control = at(page);
    if (control.kind != Kind::Page) noProperty(page, "tab");
    // This is the tab's own flag, apart from visible(), which reads the page's content widget.
    return control.tabs->isTabVisible(pageIndex(control));
}

void QtForm::setTabVisible(std::string_view page, bool visible)
{
    const auto& control = at(page);
    if (control.kind != Kind::Page) noProperty(page, "tab");
    // Hiding the tab of the page shown shows another page: that is no page change by the operator.
    const QSignalBlocker quiet(control.tabs);
    control.tabs->setTabVisible(pageIndex(control), visible);
}

std::string QtForm::cell(std::string_view grid, int col, int row) const
{
    const auto& control = at(grid);
    if (control.kind != Kind::Grid) noProperty(grid, "cells");
    const auto* table = as<QTableWidget>(control);
    // Column first, row second. A cell outside the grid throws out_of_range.
    checkCell(*table, grid, col, row);
    return str(table->item(row, col)->text());
}

void QtForm::setCell(std::string_view grid, int col, int row, std::string_view text)
{
    const auto& control = at(grid);
    if (control.kind != Kind::Grid) noProperty(grid, "cells");
    auto* table = as<QTableWidget>(control);
    checkCell(*table, grid, col, row);
    table->item(row, col)->setText(toQString(text));
}

std::pair<int, int> QtForm::currentCell(std::string_view grid) const
{
    const auto& control = at(grid);
    if (control.kind != Kind::Grid) noProperty(grid, "cells");
    const auto* table = as<QTableWidget>(control);
    // Given as {column, row} like the other cell methods. Either part is -1 when no cell is
    // current.
    return {table->currentColumn(), table->currentRow()};
}

void QtForm::setFocus(std::string_view name)
{
    const auto& control = at(name);
    // Menu entries take no focus, so for them this does nothing.
    if (!isAction(control.kind)) widget(control)->setFocus();
}

} // namespace zw
