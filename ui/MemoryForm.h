#pragma once

#include "ui/Form.h"
#include "ui/Layout.h"

#include <map>
#include <string>
#include <vector>

namespace zw {

// The window's controls held in memory, built from the window table: the form of the tests and of
// the command-line tool. It behaves as the Qt window does:
// - An unknown name throws std::logic_error naming it, and so does a property the control's kind does
//   not have (text of a grid, items of a label, checked of a button ...).
// - Combo boxes: text() is the selected item; setText selects the first item with that text, else
//   none; an index outside the items selects none; setItems drops the selection. The editable one
//   (the recording interval) holds any typed text instead, and its item index is that of the item
//   equal to it, else -1.
// - Memos: text() is the lines joined with "\n", items() splits the text there; an empty memo has no
//   lines. List boxes have items and a selected row, but no text.
// - Page controls: itemIndex is the page shown, 0 at start. Hiding the tab of the page shown shows
//   the next page with a visible tab to its right, else to its left.
// - The grid has 4 columns x 8 rows of cells, empty at start, current cell {0, 0}.
class MemoryForm : public Form {
public:
    explicit MemoryForm(const std::vector<layout::Component>& components = layout::windowComponents());

    std::string text(std::string_view name) const override;
    void setText(std::string_view name, std::string_view text) override;
    std::string hint(std::string_view name) const override;
    void setHint(std::string_view name, std::string_view hint) override;
    bool visible(std::string_view name) const override;
    void setVisible(std::string_view name, bool visible) override;
    bool enabled(std::string_view name) const override;
    void setEnabled(std::string_view name, bool enabled) override;
    bool readOnly(std::string_view name) const override;
    void setReadOnly(std::string_view name, bool readOnly) override;
    bool scrollBars(std::string_view name) const override;
    void setScrollBars(std::string_view name, bool shown) override;
    int progress(std::string_view name) const override;
    void setProgress(std::string_view name, int percent) override;
    bool checked(std::string_view name) const override;
    void setChecked(std::string_view name, bool checked) override;
    int itemIndex(std::string_view name) const override;
    void setItemIndex(std::string_view name, int index) override;
    std::vector<std::string> items(std::string_view name) const override;
    void setItems(std::string_view name, const std::vector<std::string>& items) override;
    void addItem(std::string_view name, std::string_view item) override;
    void moveCaretToEnd(std::string_view memo) override;
    bool tabVisible(std::string_view page) const override;
    void setTabVisible(std::string_view page, bool visible) override;
    std::string cell(std::string_view grid, int col, int row) const override;
    void setCell(std::string_view grid, int col, int row, std::string_view text) override;
    std::pair<int, int> currentCell(std::string_view grid) const override;
    void setFocus(std::string_view name) override;

    // The operator's side, for tests: a click on a grid cell makes it the current cell.
    void setCurrentCell(std::string_view grid, int col, int row);
    // Name of the control that was given the focus last; empty when none was.
    const std::string& focused() const { return focused_; }

private:
    struct Control {
        layout::Kind kind;
        bool editable = false;
        std::string parent;
        std::string text;
        std::string hint;
        std::vector<std::string> items;
        int itemIndex = -1; // drop-down lists that take no typed text, list boxes, page controls

        int itemOf(std::string_view text) const;
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        int progress = 0;
        bool readOnly = false;
        bool scrollBars = false;
        bool tabVisible = true;
        std::vector<std::string> pages; // page controls: their pages in tab order
        std::vector<std::string> cells; // grid: column after column
        std::pair<int, int> current{0, 0};
    };

    const Control& at(std::string_view name) const;
    Control& at(std::string_view name);
    const Control& grid(std::string_view name) const;
    Control& grid(std::string_view name);
    static std::size_t cellIndex(std::string_view grid, int col, int row);

    std::map<std::string, Control, std::less<>> controls_;
    std::string focused_;
};

} // namespace zw
