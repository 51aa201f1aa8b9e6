/*
 * Turns the ordered component table into the Qt widgets of the main window and returns them keyed
 * by name. buildWindow feeds every component to a Builder. Its add checks that the window comes
 * first, that names are unique and that each parent precedes its children. It then takes the
 * window, menu, page or widget path and places the widget in its parent's grid or in the window's
 * status row. Containers are recorded as they are made; finish sets each grid's stretch from the
 * innermost outward, and the window takes its size before it is shown.
 */
#include "ui/QtWindowBuilder.h"

#include "measure/DisplayWidths.h"
#include "ui/QtEntryValidator.h"
#include "ui/QtMainWindow.h"
#include "ui/QtText.h"
#include "ui/QtWindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zw {

using layout::Component;
using layout::Kind;

namespace {

// The client area is fixed on the central widget; the status row at its bottom is statusHeight
// tall, and the progress bar in it is progressWidth wide.
constexpr int clientWidth = 736;
constexpr int clientHeight = 473;
constexpr int statusHeight = 29;
constexpr int progressWidth = 180;

// The bus overview: addresses 0 ... 31, eight to a column.
constexpr int gridColumns = 4;
constexpr int gridRows = 8;

// Entry fields that take more than digits: texts, signed and decimal values, the clock mode.
constexpr std::array<std::string_view, 14> freeTextFields{"Eidn",     "EPST0", "EPST1", "EPST2", "imin",
                                                          "PTAV1121", "imax",  "ECWT",  "ELDW",  "ELWT",
                                                          "Eurd",     "ESZA1", "Esfa1", "PTMM"};

// Controls that start hidden claim no room: they are shown later in room that other controls leave.
bool expands(const QWidget* widget, Qt::Orientation orientation)
{
    // A widget hidden by its flags counts as not expanding, and its children are not looked at.
    if (widget->isHidden()) return false;
    const auto policy = orientation == Qt::Horizontal ? widget->sizePolicy().horizontalPolicy()
                                                      : widget->sizePolicy().verticalPolicy();
    // A policy with the expand flag in this orientation (Expanding, MinimumExpanding) counts at
    // once.
    if (policy & QSizePolicy::ExpandFlag) return true;
    // Otherwise a container expands when any widget of its layout does, checked recursively, so a
    // group holding an expanding memo expands too.
    const QLayout* layout = widget->layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (const QWidget* child = layout->itemAt(i)->widget(); child && expands(child, orientation))
            return true;
    return false;
}

// Content that fills space (texts, lists, page controls) gets the extra room of its container, in
// the last row and column it covers; other content keeps its natural size and sits top-left, with
// the room left over in an empty row and column after it. A page's only component is the page's
// frame: it fills the page.
void distributeRoom(QGridLayout& grid, bool fill)
{
    // Each orientation is decided on its own: a grid may stretch a column while padding after its
    // rows, or the reverse.
    for (const auto orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool horizontal = orientation == Qt::Horizontal;
        bool filled = false;
        for (int i = 0; i < grid.count(); ++i) {
            const QWidget* widget = grid.itemAt(i)->widget();
            if (!widget || !expands(widget, orientation)) continue;
            int row, col, rowSpan, colSpan;
            grid.getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            // Stretch goes to the last column or row the item spans: an item at column 1 with a
            // span of 2 stretches column 1 + 2 - 1 = 2.
            if (horizontal)
                grid.setColumnStretch(col + colSpan - 1, 1);
            else
                grid.setRowStretch(row + rowSpan - 1, 1);
            filled = true;
        }
        // With nothing expanding, the stretch goes to the index just past the last one used, an
        // empty column or row that takes the slack. A page area whose only item is its frame skips
        // this, so the room stays with that item.
        if (filled || fill) continue;
        if (horizontal)
            grid.setColumnStretch(grid.columnCount(), 1);
        else
            grid.setRowStretch(grid.rowCount(), 1);
    }
}

// Returned for the caller to throw, naming the control and the parent it was given.
std::logic_error misplaced(const Component& component)
{
    return std::logic_error("form control " + std::string(component.name) + " cannot be placed in " +
                            std::string(component.parent));
}

// The displays of the measured value and its status, and its activity signs.
PerValue changesPerValue(const Component& component)
{
    // Names are checked before the kind, so these two keep NextStep whatever their kind; displays
    // and LStatus1 show only their last text.
    if (component.name == "LBewM" || component.name == "LBew2") return PerValue::NextStep;
    if (component.kind == Kind::Display || component.name == "LStatus1") return PerValue::LastText;
    return PerValue::No;
}

QGridLayout* newGrid(QWidget* container)
{
    // Every grid container gets these margins and spacing; panels then set their margins to zero.
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    return grid;
}

// Wide enough for the entry limit of the field, in digits.
void sizeEdit(QLineEdit& edit, int maxLength)
{
    // An unlimited field (0) is sized for 8 digits, and others for their limit held to 5...30: a
    // limit of 3 gives 5 zeros, and 40 gives 30.
    const int characters = std::clamp(maxLength == 0 ? 8 : maxLength, 5, 30);
    const QFontMetrics metrics(edit.font());
    // Measured as that many zeros, plus 14 pixels.
    edit.setFixedWidth(metrics.horizontalAdvance(QString(characters, u'0')) + 14);
    edit.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Builds the 8 × 4 bus overview as a read-only, single-selection table without headers or scroll
// bars.
QTableWidget* newBusGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(gridRows, gridColumns, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(grid->font());
    // Every column takes the width of the sample "  ADR 31   ----" plus 14 pixels, and every row
    // the font height plus 6.
    const int columnWidth = metrics.horizontalAdvance("  ADR 31   ----") + 14;
    const int rowHeight = metrics.height() + 6;
    for (int col = 0; col < gridColumns; ++col) {
        grid->setColumnWidth(col, columnWidth);
        // Each of the 32 cells gets an empty item from the start.
        for (int row = 0; row < gridRows; ++row) grid->setItem(row, col, new QTableWidgetItem);
    }
    for (int row = 0; row < gridRows; ++row) grid->setRowHeight(row, rowHeight);
    // Fixed to exactly the cells plus the frame on both sides: 4 column widths wide and 8 row
    // heights tall, so with scroll bars off the grid neither grows nor shrinks.
    grid->setFixedSize(gridColumns * columnWidth + 2 * grid->frameWidth(),
                       gridRows * rowHeight + 2 * grid->frameWidth());
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Cell (0,0) starts current.
    grid->setCurrentCell(0, 0);
    return grid;
}

// Holds the controls made so far by name, the window's central box and status row, the menus by
// name and the containers in creation order. add must see each parent before its children, and
// finish comes once at the end and moves the controls out.
class Builder {
public:
    explicit Builder(QtMainWindow& window) : window_(window) {}

    void add(const Component& component);
    QtControls finish();

private:
    QWidget* newWidget(const Component& component, QWidget* parent);
    QWidget* container(const Component& child) const;
    void addWindow(const Component& component);
    void addMenuEntry(const Component& component);
    void addPage(const Component& component);

    QtMainWindow& window_;
    QVBoxLayout* central_ = nullptr;
    QHBoxLayout* statusRow_ = nullptr;
    QtControls controls_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    // Kept in creation order, so finish can walk it backwards and reach children before their
    // parents.
    std::vector<std::pair<QWidget*, bool>> containers_; // with: is the area of a page
};

void Builder::add(const Component& component)
{
    // The first component must be the window, as every other one needs a parent that already
    // exists.
    if (controls_.empty() && component.kind != Kind::Window)
        throw std::logic_error("the window table starts with " + std::string(component.name) +
                               ", not the window");
    if (controls_.contains(component.name))
        throw std::logic_error("form control " + std::string(component.name) + " is defined twice");
    // Parents must be defined earlier in the table; the window skips this check because controls_
    // is still empty then.
    if (!controls_.empty() && !controls_.contains(component.parent))
        throw std::logic_error("form control " + std::string(component.name) + " comes before its parent");

    switch (component.kind) {
    // Window, menus and pages take their own paths and return; everything else becomes a widget
    // below.
    case Kind::Window: return addWindow(component);
    case Kind::Menu:
    case Kind::MenuItem:
    case Kind::Separator: return addMenuEntry(component);
    case Kind::Page: return addPage(component);
    default: break;
    }

    // The parent was found by the check above, so this find cannot miss.
    const bool inWindow = controls_.find(component.parent)->second.kind == Kind::Window;
    // The window holds the main page control and the status row: the status line and its progress bar.
    const bool statusPart = component.kind == Kind::StatusLine || component.kind == Kind::ProgressBar;
    const bool windowPart = statusPart || component.kind == Kind::PageControl;
    // Directly in the window only the page control and the status parts may sit, and status parts
    // only there: a button in the window or a status line on a page throws.
    if (inWindow ? !windowPart : statusPart) throw misplaced(component);
    // Window parts go into the central widget and all others into their page's area, group or
    // panel; container throws for any other kind of parent.
    QWidget* widget = newWidget(component, inWindow ? window_.centralWidget() : container(component));
    widget->setObjectName(toQString(component.name));
    widget->setToolTip(toQString(component.hint));
    // The flags take effect before finish, so distributeRoom already sees a hidden control as
    // claiming no room.
    if (component.flags & layout::Disabled) widget->setEnabled(false);
    if (component.flags & layout::Hidden) widget->setVisible(false);
    controls_.emplace(component.name, QtControl{.kind = component.kind,
                                                .object = widget,
                                                .perValue = changesPerValue(component),
                                                .perValueText = std::string(component.text)});

    // Window parts go into the vertical box rather than a grid and ignore the table's place;
    // inserting the page control at index 0 puts it above the status row made with the window.
    if (inWindow) {
        // The page control fills the client area above the status row; the status line takes what
        // the progress bar beside it leaves.
        if (statusPart)
            statusRow_->addWidget(widget, component.kind == Kind::StatusLine ? 1 : 0);
        else
            central_->insertWidget(0, widget, 1);
        return;
    }
    // The place gives row, column and spans in the container's grid, which newGrid made for every
    // page area, group and panel.
    const auto& [row, col, rowSpan, colSpan] = component.place;
    static_cast<QGridLayout*>(container(component)->layout())->addWidget(widget, row, col, rowSpan, colSpan);
}

QWidget* Builder::container(const Component& child) const
{
    // A page's children go into its content area and those of groups and panels into the widget
    // itself; any other parent throws.
    const auto& parent = controls_.find(child.parent)->second;
    if (parent.kind == Kind::Page) return parent.content;
    if (parent.kind == Kind::Group || parent.kind == Kind::Panel) return static_cast<QWidget*>(parent.object);
    throw misplaced(child);
}

// Sets up the window: title, fixed frame flags, style, and a central widget whose vertical box
// ends in the status row.
void Builder::addWindow(const Component& component)
{
    window_.setObjectName(toQString(component.name));
    window_.setWindowTitle(toQString(component.text));
    window_.setToolTip(toQString(component.hint));
    // Fixed border: minimise and system menu, no maximise.
    window_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    styleWindow(window_);
    // The fixed size is that of the client area below the menu bar; the window takes the menu bar's
    // height on top of it.
    auto* central = new QWidget(&window_);
    central->setFixedSize(clientWidth, clientHeight);
    // SetFixedSize on the window's own layout holds the window at its size hint, so it cannot be
    // resized.
    window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
    central_ = new QVBoxLayout(central);
    central_->setContentsMargins(0, 2, 0, 0);
    central_->setSpacing(2);
    statusRow_ = new QHBoxLayout;
    statusRow_->setSpacing(2);
    // The status row is the box's only item until the page control is inserted ahead of it.
    central_->addLayout(statusRow_);
    window_.setCentralWidget(central);
    // The window's entry holds only its kind and object; children find it as a parent of kind
    // Window.
    controls_.emplace(component.name, QtControl{component.kind, &window_});
}

void Builder::addMenuEntry(const Component& component)
{
    QAction* action = nullptr;
    if (component.kind == Kind::Menu) {
        // Menus hang only from the window, in its menu bar; items and separators only from a menu
        // made earlier.
        if (controls_.find(component.parent)->second.kind != Kind::Window) throw misplaced(component);
        QMenu* menu = window_.menuBar()->addMenu(toQString(component.text));
        menu->setObjectName(toQString(component.name));
        menus_.emplace(component.name, menu);
        // The menu's own action takes the name, hint and flags below, as an item's does.
        action = menu->menuAction();
    } else {
        const auto found = menus_.find(component.parent);
        if (found == menus_.end()) throw misplaced(component);
        QMenu* menu = found->second;
        action = component.kind == Kind::Separator ? menu->addSeparator()
                                                   : menu->addAction(toQString(component.text));
        // Separators get the shortcut as well; an empty shortcut text gives an empty key sequence.
        action->setShortcut(QKeySequence(toQString(component.shortcut)));
        // Checked makes an item checkable and ticked; items without the flag are not checkable at
        // all.
        if (component.flags & layout::Checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    action->setObjectName(toQString(component.name));
    // The hint is kept in a dynamic property named hint.
    action->setProperty("hint", toQString(component.hint));
    const bool enabled = !(component.flags & layout::Disabled);
    action->setEnabled(enabled);
    action->setVisible(!(component.flags & layout::Hidden));
    controls_.emplace(component.name,
                      QtControl{.kind = component.kind, .object = action, .enabled = enabled});
}

// Adds a tab to its page control; the tab holds a page whose only child is the content area that
// later controls go into.
void Builder::addPage(const Component& component)
{
    const auto& parent = controls_.find(component.parent)->second;
    // A page must sit in a page control, and its tab shows the component's text.
    if (parent.kind != Kind::PageControl) throw misplaced(component);
    auto* tabs = static_cast<QTabWidget*>(parent.object);
    auto* page = new QWidget;
    page->setObjectName(toQString(component.name));
    page->setToolTip(toQString(component.hint));
    // The page's controls live in an area of their own, so that the page can be hidden while its tab
    // stays, as the page control itself shows and hides the page widgets when the tabs change.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(page);
    stylePage(*content);
    pageLayout->addWidget(content);
    newGrid(content);
    const int index = tabs->addTab(page, toQString(component.text));
    // Hidden hides only the tab; the page stays in the control at its index.
    tabs->setTabVisible(index, !(component.flags & layout::Hidden));
    if (component.flags & layout::Disabled) page->setEnabled(false);
    // The entry keeps the page, its content area for the children and the tab widget that holds
    // it.
    controls_.emplace(component.name, QtControl{component.kind, page, content, tabs});
    // Recorded as a page area, so at finish a lone frame can fill it.
    containers_.emplace_back(content, true);
}

// Creates the widget for one component kind under parent, styled and filled from the table; groups
// and panels are recorded for finish.
QWidget* Builder::newWidget(const Component& component, QWidget* parent)
{
    switch (component.kind) {
    case Kind::StatusLine: {
        auto* status = new QLabel(parent);
        status->setTextFormat(Qt::PlainText);
        styleStatusLine(*status);
        status->setFixedHeight(statusHeight);
        // Long texts are cut, they never widen the window.
        status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return status;
    }
    case Kind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        // The bar runs from 0 to 100 and starts empty, with its format text taken from the
        // component.
        bar->setRange(0, 100);
        bar->setAlignment(Qt::AlignCenter);
        bar->setValue(0);
        bar->setFormat(toQString(component.text));
        bar->setFixedSize(progressWidth, statusHeight);
        return bar;
    }
    case Kind::PageControl: {
        auto* tabs = new QTabWidget(parent);
        // Scroll buttons keep tabs reachable when more of them exist than fit.
        tabs->setUsesScrollButtons(true);
        stylePageControl(*tabs);
        return tabs;
    }
    case Kind::Group: {
        auto* group = new QGroupBox(toQString(component.text), parent);
        styleGroup(*group);
        newGrid(group);
        // Groups and panels are plain containers: at finish they pad their unused room instead of
        // letting a lone child fill it.
        containers_.emplace_back(group, false);
        return group;
    }
    case Kind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setProperty("caption", toQString(component.text));
        // A panel's controls sit flush with its edges; only the spacing between them remains.
        newGrid(panel)->setContentsMargins(0, 0, 0, 0);
        containers_.emplace_back(panel, false);
        return panel;
    }
    case Kind::Display: {
        auto* display = new QLabel(toQString(component.text), parent);
        display->setTextFormat(Qt::PlainText);
        QStringList widestTexts;
        // The display's widest texts from widestDisplayTexts go to styleDisplay along with its
        // role.
        for (const auto& text : widestDisplayTexts(component.name)) widestTexts.append(toQString(text));
        // AnzMeas1 and AnzUnit1 get their own roles; every other display is a figure.
        styleDisplay(*display,
                     component.name == "AnzMeas1"   ? DisplayRole::MeasuredValue
                     : component.name == "AnzUnit1" ? DisplayRole::Unit
                                                    : DisplayRole::Figure,
                     widestTexts);
        return display;
    }
    case Kind::Label: {
        auto* label = new QLabel(toQString(component.text), parent);
        label->setTextFormat(Qt::PlainText);
        styleCaption(*label);
        // The activity signs are labels that get the activity-sign style on top of the caption
        // style.
        if (changesPerValue(component) == PerValue::NextStep) styleActivitySign(*label);
        if (component.name == "LStatus1")
            styleLiveLabel(
                *label, " Status Error :  SFA - SZA < 2000 d (10 %), internal fac-tory characteristic curve");
        return label;
    }
    case Kind::Edit: {
        auto* edit = new QLineEdit(toQString(component.text), parent);
        // Fields missing from freeTextFields take digits only; the validator also gets the entry
        // limit.
        const bool digitsOnly =
            std::find(freeTextFields.begin(), freeTextFields.end(), component.name) == freeTextFields.end();
        edit->setValidator(new QtEntryValidator(edit, component.maxLength, digitsOnly));
        edit->setReadOnly(component.flags & layout::ReadOnly);
        // Sized from the same limit, where 0 means none.
        sizeEdit(*edit, component.maxLength);
        return edit;
    }
    case Kind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(component.flags & layout::Editable);
        // NoInsert: text typed into an editable list is not added to its items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A list takes the width of its longest item whenever its items change: a language switch
        // brings longer ones (German " BRUTTO", "  Dosieren starten/Tarieren").
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const auto item : component.items) combo->addItem(toQString(item));
        // itemIndex picks the starting item.
        combo->setCurrentIndex(component.itemIndex);
        return combo;
    }
    case Kind::CheckBox: {
        auto* check = new QCheckBox(toQString(component.text), parent);
        // A fixed size keeps the box at its caption's width.
        check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        styleCaption(*check);
        check->setChecked(component.flags & layout::Checked);
        return check;
    }
    case Kind::Button: {
        // Buttons keep the width of their caption, also in wide columns.
        auto* button = new QPushButton(toQString(component.text), parent);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return button;
    }
    case Kind::Memo: {
        auto* memo = new QPlainTextEdit(toQString(component.text), parent);
        memo->setReadOnly(component.flags & layout::ReadOnly);
        // Lines never wrap; with ScrollBars both bars show even when the text fits.
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        if (component.flags & layout::Columns) styleColumns(*memo);
        if (component.flags & layout::ScrollBars) {
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        return memo;
    }
    case Kind::ListBox: {
        auto* list = new QListWidget(parent);
        if (component.flags & layout::Columns) styleColumns(*list);
        for (const auto item : component.items) list->addItem(toQString(item));
        return list;
    }
    // Every Grid component becomes the bus overview.
    case Kind::Grid: return newBusGrid(parent);
    case Kind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(scalePicture());
        return picture;
    }
    // Any kind without a case here throws.
    default: throw misplaced(component);
    }
}

QtControls Builder::finish()
{
    // Inner containers first: whether a container fills its space depends on its content.
    for (auto it = containers_.rbegin(); it != containers_.rend(); ++it) {
        const auto& [container, pageArea] = *it;
        auto* grid = static_cast<QGridLayout*>(container->layout());
        // A page area holding exactly one item lets it fill the room, and every other container
        // pads after its content: a page holding only its frame gets no spare column, while a page
        // with two buttons gets one.
        distributeRoom(*grid, pageArea && grid->count() == 1);
    }
    return std::move(controls_);
}

} // namespace

QtControls buildWindow(QtMainWindow& window, const std::vector<Component>& components)
{
    Builder builder(window);
    // Components go in table order, which must name each parent before its children; any breach
    // throws logic_error out of buildWindow.
    for (const auto& component : components) builder.add(component);
    auto controls = builder.finish();
    // Take the frame's size now, so that the window can be placed before it is first shown.
    window.adjustSize();
    return controls;
}

} // namespace zw
