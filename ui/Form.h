#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zw {

// The window's controls, addressed by their component names ("PNOV1", "Status1", "functionp").
// Page logic, form binding and handlers are written against this interface, so they run without
// widgets: on the real window (QtForm), in tests and in the command-line tool (MemoryForm).
//
// Properties are the control's own, not inherited from its parents: a control inside a hidden
// group is still "visible" if its own flag says so; whether it shows depends on its parents too.
class Form {
public:
    virtual ~Form() = default;

    // Caption of labels, buttons, check boxes, group boxes, pages (tab text), menu items, display
    // panels, the window ("Form1") and the status line ("Status1"); text of edit fields and combo
    // boxes; the whole text of memos; the text shown on progress bars.
    virtual std::string text(std::string_view name) const = 0;
    virtual void setText(std::string_view name, std::string_view text) = 0;

    virtual std::string hint(std::string_view name) const = 0;
    virtual void setHint(std::string_view name, std::string_view hint) = 0;

    virtual bool visible(std::string_view name) const = 0;
    virtual void setVisible(std::string_view name, bool visible) = 0;

    virtual bool enabled(std::string_view name) const = 0;
    virtual void setEnabled(std::string_view name, bool enabled) = 0;

    // Edit fields and memos: the operator can read the text but not change it.
    virtual bool readOnly(std::string_view name) const = 0;
    virtual void setReadOnly(std::string_view name, bool readOnly) = 0;

    // Memos: both scroll bars shown at all times; when off, each appears only while the text needs it.
    virtual bool scrollBars(std::string_view name) const = 0;
    virtual void setScrollBars(std::string_view name, bool shown) = 0;

    // Progress bars: the part done, in percent. Their text is the one shown on the bar.
    virtual int progress(std::string_view name) const = 0;
    virtual void setProgress(std::string_view name, int percent) = 0;

    // Check boxes and menu items.
    virtual bool checked(std::string_view name) const = 0;
    virtual void setChecked(std::string_view name, bool checked) = 0;

    // Combo boxes and list boxes: selected item (-1 none). Page controls: index of the page shown.
    // Setting it never runs a change handler.
    virtual int itemIndex(std::string_view name) const = 0;
    virtual void setItemIndex(std::string_view name, int index) = 0;

    // Items of combo boxes and list boxes; lines of memos.
    virtual std::vector<std::string> items(std::string_view name) const = 0;
    virtual void setItems(std::string_view name, const std::vector<std::string>& items) = 0;
    virtual void addItem(std::string_view name, std::string_view item) = 0;
    // Memos: the caret after the last character, and the end of the text in view. Rewriting a memo's
    // lines puts the caret back at the start.
    virtual void moveCaretToEnd(std::string_view memo) = 0;

    // Tab of a page of a page control.
    virtual bool tabVisible(std::string_view page) const = 0;
    virtual void setTabVisible(std::string_view page, bool visible) = 0;

    // String grid cells; column first, as the grid addresses them.
    virtual std::string cell(std::string_view grid, int col, int row) const = 0;
    virtual void setCell(std::string_view grid, int col, int row, std::string_view text) = 0;
    // The cell last clicked: {col, row}.
    virtual std::pair<int, int> currentCell(std::string_view grid) const = 0;

    virtual void setFocus(std::string_view name) = 0;
};

} // namespace zw
