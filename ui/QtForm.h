#pragma once

#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/QtFrameTexts.h"
#include "ui/QtWindowBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zw {

class QtMainWindow;

// The real window, built from the window table, with the Form interface over its widgets. Its
// properties behave as those of MemoryForm (see there); visible and enabled are each control's own.
//
// The operator's actions reach the application through one dispatcher with the handler name of the
// table and the name of the control: clicks on buttons, check boxes and menu items, an item picked in
// a drop-down list (or a typed interval), a page picked by its tab, a click on a grid cell (which first
// makes it the current cell). Changes made by the program through this interface never dispatch.
// Key presses in a memo with a key handler go to the key dispatcher, which returns the key to go on
// with (0 swallows it).
class QtForm : public Form {
public:
    using Dispatcher = std::function<void(std::string_view handler, std::string_view sender)>;
    using KeyDispatcher = std::function<int(std::string_view handler, std::string_view sender, int key)>;

    explicit QtForm(const std::vector<layout::Component>& components = layout::windowComponents());
    ~QtForm() override;

    QtMainWindow& window() { return *window_; }
    // The widget, or the action of a menu entry, of a control.
    QObject* object(std::string_view name) const;

    void setDispatcher(Dispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }
    void setKeyDispatcher(KeyDispatcher dispatcher) { keyDispatcher_ = std::move(dispatcher); }
    // Called when the operator closes the window; false keeps it open.
    void setCloseHook(std::function<bool()> hook);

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

private:
    const QtControl& at(std::string_view name) const;
    QtControl& at(std::string_view name);
    void connectHandler(const layout::Component& component);
    void dispatch(std::string_view handler, std::string_view sender) const;
    // Gives the controls named by this component's text (or, for a control without a label, by its
    // hint) the name a screen reader speaks, so that it follows every change of language.
    void renameControlsNamedBy(std::string_view source);
    void nameControl(std::string_view control, std::string_view from);
    void showText(const QtControl& control, std::string_view name, std::string_view text);

    std::unique_ptr<QtMainWindow> window_;
    QtControls controls_;
    QtFrameTexts frameTexts_;
    Dispatcher dispatcher_;
    KeyDispatcher keyDispatcher_;
    // Naming component -> controls it names: {control, naming component or empty for its hint}.
    std::multimap<std::string, std::pair<std::string, std::string>, std::less<>> namedBy_;
};

} // namespace zw
