/*
 * Qt Test suite that drives the real QtForm window and checks it against the Form interface and
 * against MemoryForm. init gives each test a fresh, shown and exposed QtForm whose dispatcher logs
 * every handler call as "handler/sender" into dispatched_, and cleanup destroys it. describe turns
 * all that Form reports about one control into a string, so comparing the strings of both forms
 * checks state and refusals together. widget<T> reaches the underlying Qt object so tests can
 * click, type and measure geometry, fonts and the focus chain directly.
 */
#include "ui/QtForm.h"
#include "ui/Layout.h"
#include "ui/MemoryForm.h"
#include "ui/QtMainWindow.h"
#include "ui/QtText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using zw::Form;
using zw::MemoryForm;
using zw::QtForm;
using zw::layout::Kind;
using zw::layout::windowComponents;

namespace {

// Turns a std::logic_error from read into "-", so a property a control lacks becomes a marker in
// the description instead of ending the test; any other exception passes through.
template <class Read> std::string attempt(Read read)
{
    try {
        return read();
    } catch (const std::logic_error&) {
        return "-";
    }
}

// Brackets each item, so {"a", ""} gives "[a][]" and an empty list gives ""; plain concatenation
// would hide empty items.
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items) text += "[" + item + "]";
    return text;
}

// Everything the Form interface tells about a control, "-" for what it does not have.
QString describe(const Form& form, std::string_view name)
{
    // Only text and the optional properties go through attempt; hint, visible and enabled are read
    // directly, so every listed control must answer them without throwing.
    std::string state = "text=" + attempt([&] { return form.text(name); });
    state += " hint=" + form.hint(name);
    state += " visible=" + std::to_string(form.visible(name));
    state += " enabled=" + std::to_string(form.enabled(name));
    state += " progress=" + attempt([&] { return std::to_string(form.progress(name)); });
    state += " checked=" + attempt([&] { return std::to_string(form.checked(name)); });
    state += " readOnly=" + attempt([&] { return std::to_string(form.readOnly(name)); });
    state += " scrollBars=" + attempt([&] { return std::to_string(form.scrollBars(name)); });
    state += " index=" + attempt([&] { return std::to_string(form.itemIndex(name)); });
    state += " items=" + attempt([&] { return joined(form.items(name)); });
    state += " tab=" + attempt([&] { return std::to_string(form.tabVisible(name)); });
    state += " current=" + attempt([&] {
                 const auto [col, row] = form.currentCell(name);
                 return std::to_string(col) + "," + std::to_string(row);
             });
    // Samples a fixed block of columns 0 to 3 and rows 0 to 7; one throwing read in the block
    // makes the whole field "-".
    state += " cells=" + attempt([&] {
                 std::vector<std::string> cells;
                 for (int col = 0; col < 4; ++col)
                     for (int row = 0; row < 8; ++row) cells.push_back(form.cell(name, col, row));
                 return joined(cells);
             });
    return QString::fromStdString(state);
}

// qobject_cast yields null both for an unknown name and for a widget of another type; throwing
// with the name stops the test with a readable message instead of a null dereference.
template <class T> T* widget(const QtForm& form, std::string_view name)
{
    auto* object = qobject_cast<T*>(form.object(name));
    if (!object) throw std::logic_error("no widget of that type: " + std::string(name));
    return object;
}

} // namespace

// QtTest calls init before each private slot and cleanup after it, so no test sees state left by
// another.
class QtFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { form_.reset(); }

    void everyComponentIsBuiltWithItsName();
    void keepsTheFixedFrame();
    void pagesFitTheWindow();
    void displaysShowTheirWidestTextsWhole();
    void valueDisplaysShowTheLastTextAtTheNextFrame();
    void startsInTheStateOfTheMemoryForm();
    void programChangesBehaveAsInTheMemoryForm();
    void operatorActionsRunTheirHandlers();
    void programChangesRunNoHandler();
    void menuClicksLeaveTheCheckMarksToTheHandler();
    void keysInTheTerminalGoThroughTheKeyHandler();
    void entryFieldsLimitWhatIsTyped();
    void visibleAndEnabledAreTheControlsOwnFlags();
    void closingTheWindowRunsTheCloseHookWhichMayRefuseIt();
    void accessibleNamesFollowTheTextsThatNameTheControls();
    void tabFollowsThePageAsItReads();

private:
    void showPage(std::string_view page);

    // Recreated in init for every test.
    std::unique_ptr<QtForm> form_;
    // Handler calls in the order they ran, each as "handler/sender".
    QStringList dispatched_;
};

// The log is cleared before the new form gets its dispatcher, and the window is shown and exposed
// so that geometry, mouse positions and key focus are real.
void QtFormTest::init()
{
    dispatched_.clear();
    form_ = std::make_unique<QtForm>();
    form_->setDispatcher([this](std::string_view handler, std::string_view sender) {
        dispatched_.append(zw::toQString(handler) + "/" + zw::toQString(sender));
    });
    form_->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form_->window()));
}

// The page must be a tab of functionp, or indexOf gives -1; its tab is made visible first, then
// the page is selected through the Form.
void QtFormTest::showPage(std::string_view page)
{
    form_->setTabVisible(page, true);
    auto* tabs = widget<QTabWidget>(*form_, "functionp");
    form_->setItemIndex("functionp", tabs->indexOf(widget<QWidget>(*form_, page)));
}

// Each component must exist under its own name with a matching objectName; all but the window
// itself must also be reachable as children of the main window.
void QtFormTest::everyComponentIsBuiltWithItsName()
{
    for (const auto& component : windowComponents()) {
        const QString name = zw::toQString(component.name);
        QObject* object = form_->object(component.name);
        QVERIFY2(object, qPrintable(name));
        QCOMPARE(object->objectName(), name);
        if (component.kind != Kind::Window)
            QVERIFY2(form_->window().findChild<QObject*>(name), qPrintable(name));
    }
}

// The client area is fixed at 736 by 473 pixels, the window is taller only by the menu bar, and
// equal minimum and maximum sizes with no maximize button mean it cannot be resized.
void QtFormTest::keepsTheFixedFrame()
{
    auto& window = form_->window();
    // The client area below the menu bar has the fixed size; the window is taller by the menu bar.
    QCOMPARE(window.centralWidget()->geometry(), QRect(0, window.menuBar()->height(), 736, 473));
    QCOMPARE(window.size(), QSize(736, 473 + window.menuBar()->height()));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(widget<QWidget>(*form_, "Status1")->height(), 29);
    QCOMPARE(window.font().family(), QString("Arial"));
    QVERIFY(window.font().bold());
    // The main value display uses at least three times the window's point size.
    QVERIFY(widget<QWidget>(*form_, "AnzMeas1")->font().pointSize() >= 3 * window.font().pointSize());
}

// A page whose controls need more room than the window gives would be cut off.
void QtFormTest::pagesFitTheWindow()
{
    // Each page is selected in its own tab widget; a page inside a nested tab widget also needs
    // the Parameter page shown on functionp. processEvents lets the layout settle before the
    // page's minimumSizeHint is compared with the size it got.
    for (const auto& component : windowComponents()) {
        if (component.kind != Kind::Page) continue;
        auto* page = widget<QWidget>(*form_, component.name);
        auto* tabs = widget<QTabWidget>(*form_, component.parent);
        form_->setTabVisible(component.name, true);
        tabs->setCurrentWidget(page);
        if (component.parent != "functionp") showPage("Parameter");
        QCoreApplication::processEvents();
        const QSize needed = page->minimumSizeHint();
        QVERIFY2(needed.width() <= page->width() && needed.height() <= page->height(),
                 qPrintable(QString("%1 needs %2 x %3, has %4 x %5")
                                .arg(page->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(page->width())
                                .arg(page->height())));
    }
}

// The poll rewrites these panels many times a second; a text wider than its panel loses its left
// end, the sign or leading digits of a value.
void QtFormTest::displaysShowTheirWidestTextsWhole()
{
    // The widest texts each display is expected to receive, including error and dash patterns.
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"AnzMeas1", " NET -838860.8 "},
        {"AnzMeas1", "   -  -  -  -  -  -  -  -  -  "},
        {"AnzMeas1", "Error 136"},
        {"AnzUnit1", "lbs "},
        {"AnzUnit1", "pcs "},
        {"AnzMax1", "-8388608.000000"},
        {"AnzMin1", "-8.388608"},
        {"AnzMAXMIN1", "16777215.000000"},
        {"AnzMw2", " 0.40234 mV/V"},
        {"AnzMw2", "-83.88608 mV/V"},
        {"AnzMw2", "-3.99999 mV/V"},
        {"AnzMw2", "  -  -  -  -  -  -  -  -  -  "},
        {"AnzMw2", "Error :136"},
    };
    for (const auto& [name, text] : texts) {
        auto* display = widget<QLabel>(*form_, name);
        form_->setText(name, text);
        // A framed label keeps half an "x" clear beside the text unless told otherwise.
        const int indent =
            display->indent() >= 0 ? display->indent() : display->fontMetrics().horizontalAdvance(u'x') / 2;
        // Room is the contents width less the margin on both sides and the indent on one; for
        // example 200 wide, margin 2 and indent 5 leave 191 pixels.
        const int room = display->contentsRect().width() - 2 * display->margin() - indent;
        const int needed = display->fontMetrics().horizontalAdvance(zw::toQString(text));
        QVERIFY2(needed <= room, qPrintable(QString("%1 \"%2\" needs %3 px, has %4")
                                                .arg(zw::toQString(name), zw::toQString(text))
                                                .arg(needed)
                                                .arg(room)));
    }
}

// The Form's text follows every setText at once, while the label on screen only takes the latest
// text when the event loop runs.
void QtFormTest::valueDisplaysShowTheLastTextAtTheNextFrame()
{
    // Values faster than frames: the program sees each text at once, the screen the last one.
    auto* value = widget<QLabel>(*form_, "AnzMeas1");
    auto* sign = widget<QLabel>(*form_, "LBewM");
    const QString shownBefore = value->text();
    // Each text is read back through the Form right away, before any frame is drawn.
    for (const char* text : {"    1.00 ", "    2.00 ", "    3.00 "}) {
        form_->setText("AnzMeas1", text);
        QCOMPARE(form_->text("AnzMeas1"), std::string(text));
    }
    form_->setText("LBewM", "/");
    // Straight after the calls the label still shows the old text; QTRY_COMPARE then spins the
    // event loop until the last value appears.
    QCOMPARE(value->text(), shownBefore);
    QTRY_COMPARE(value->text(), QString("    3.00 "));
    QTRY_COMPARE(sign->text(), QString("/"));

    // Back to the text already shown before the frame: that is the one shown after it.
    form_->setText("AnzMeas1", "    4.00 ");
    form_->setText("AnzMeas1", "    3.00 ");
    QTest::qWait(100);
    QCOMPARE(value->text(), QString("    3.00 "));
    QCOMPARE(form_->text("AnzMeas1"), std::string("    3.00 "));

    // A full turn of the activity sign within one frame: the sign still moves on by one step, and
    // once the values stop it shows the last one.
    for (const char* step : {"-", "\\", "|", "/"}) form_->setText("LBewM", step);
    QCOMPARE(form_->text("LBewM"), std::string("/"));
    // Every text the sign shows, seen after each pass of the event loop (a frame at a time).
    QStringList shown{sign->text()};
    // qWaitFor runs the event loop while polling; each new sign text is recorded. Tracing: shown
    // starts as ["/"], the next frame shows "-" (one step on), the one after shows "/" (the last),
    // giving three entries.
    const bool turned = QTest::qWaitFor([&] {
        if (sign->text() != shown.last()) shown << sign->text();
        return shown.size() == 3;
    });
    QVERIFY(turned);
    QCOMPARE(shown, QStringList({"/", "-", "/"}));
    QCOMPARE(form_->text("LBewM"), std::string("/"));

    // Other labels change at once: a caption, the status line.
    form_->setText("Status1", "ready");
    QCOMPARE(widget<QLabel>(*form_, "Status1")->text(), QString("ready"));
}

// A fresh MemoryForm and the fresh QtForm must describe every component identically.
void QtFormTest::startsInTheStateOfTheMemoryForm()
{
    const MemoryForm memory;
    for (const auto& component : windowComponents())
        QCOMPARE(describe(*form_, component.name), describe(memory, component.name));
}

void QtFormTest::programChangesBehaveAsInTheMemoryForm()
{
    // Steps include edge cases such as index -1, empty item lists, an index past the items,
    // progress 140 and text on a combo; whatever each form does with them, both must then describe
    // all controls alike.
    MemoryForm memory;
    const std::vector<std::function<void(Form&)>> steps{
        [](Form& f) { f.setText("baudrate1", "9600"); },
        [](Form& f) { f.setText("baudrate1", "14400"); },
        [](Form& f) { f.setItemIndex("baudrate1", 9); },
        [](Form& f) { f.setItemIndex("PMDT1", 6); },
        [](Form& f) { f.setItemIndex("RecordTime32", 16); },
        [](Form& f) { f.setText("RecordTime32", "1500"); },
        [](Form& f) { f.setText("RecordTime32", "    2 sec."); },
        [](Form& f) { f.setItemIndex("RecordTime32", -1); },
        [](Form& f) { f.setItems("RecordTime32", {}); },
        [](Form& f) { f.setText("RecordTime32", "700"); },
        [](Form& f) { f.addItem("RecordTime32", "700"); },
        [](Form& f) {
            f.setItems("parity1", {"ohne", "gerade"});
        },
        [](Form& f) { f.addItem("parity1", "x"); },
        [](Form& f) { f.setItems("ComboBoxURD", {}); },
        [](Form& f) { f.addItem("ComboBoxURD", "  KVR Set:   0"); },
        [](Form& f) { f.addItem("CMNDMemo1", ">"); },
        [](Form& f) { f.setText("CMNDMemo1", ">idn?\n"); },
        [](Form& f) { f.addItem("CMNDMemo1", "ZW3185,123,P73"); },
        [](Form& f) { f.addItem("CMNDMemo1", ""); },
        [](Form& f) { f.moveCaretToEnd("CMNDMemo1"); },
        [](Form& f) { f.setReadOnly("CMNDMemo1", true); },
        [](Form& f) { f.setScrollBars("CMNDMemo1", true); },
        [](Form& f) { f.setScrollBars("CMNDMemo1", false); },
        [](Form& f) { f.setReadOnly("CMNDMemo1", false); },
        [](Form& f) { f.setReadOnly("NADR", true); },
        [](Form& f) {
            f.setItems("LDW_LWT_Memo", {"  no load on the", "  scale, wait,", "", ""});
        },
        [](Form& f) { f.setItems("DisplayMemo1", {}); },
        [](Form& f) { f.addItem("Listurd1", " cal. counter :  3"); },
        [](Form& f) { f.addItem("Listurd1", " SZA          :  0"); },
        [](Form& f) { f.setItemIndex("Listurd1", 1); },
        [](Form& f) { f.setItemIndex("Listurd1", 5); },
        [](Form& f) { f.setItems("CommandsSent", {"idn?"}); },
        [](Form& f) { f.setTabVisible("ReadAlibisheet", true); },
        [](Form& f) { f.setItemIndex("functionp", 3); },
        [](Form& f) { f.setTabVisible("displaysheet", false); },
        [](Form& f) { f.setTabVisible("ReadAlibisheet", false); },
        [](Form& f) { f.setItemIndex("PageControlParameters1", 9); },
        [](Form& f) { f.setText("Selectp", "Auswahl"); },
        [](Form& f) { f.setVisible("kvrSheet", false); },
        [](Form& f) { f.setChecked("German1", true); },
        [](Form& f) { f.setChecked("German1", false); },
        [](Form& f) { f.setEnabled("Option1", false); },
        [](Form& f) { f.setVisible("Spanish1", true); },
        [](Form& f) { f.setText("file1", " &Datei"); },
        [](Form& f) { f.setHint("EXIT1", "Ende"); },
        [](Form& f) { f.setText("Status1", "  reading ,IDN?"); },
        [](Form& f) { f.setText("Form1", "ZW3185_Panel            Selected:   ADR:  3"); },
        [](Form& f) { f.setText("GroupBox1", " Bus "); },
        [](Form& f) { f.setText("Panel1", "p"); },
        [](Form& f) { f.setText("AnzMeas1", " NET    12.34 "); },
        [](Form& f) { f.setChecked("FileRecord32", true); },
        [](Form& f) { f.setVisible("FileBox32", true); },
        [](Form& f) { f.setEnabled("functionp", false); },
        [](Form& f) { f.setHint("NADR", "ADR"); },
        [](Form& f) { f.setText("NADR", " 5"); },
        [](Form& f) { f.setText("NumberRecord32", "1234567"); },
        [](Form& f) { f.setCell("BusGrid1", 2, 5, "  ADR 21    OK"); },
        [](Form& f) { f.setVisible("ClearProgress1", true); },
        [](Form& f) { f.setProgress("ClearProgress1", 40); },
        [](Form& f) { f.setProgress("ClearProgress1", 140); },
        [](Form& f) { f.setText("ClearProgress1", "2:15 left"); },
    };
    // Each step runs on both forms in the same order, and every component is compared after it, so
    // a mismatch names the step index.
    for (std::size_t step = 0; step < steps.size(); ++step) {
        steps[step](*form_);
        steps[step](memory);
        for (const auto& component : windowComponents())
            QVERIFY2(describe(*form_, component.name) == describe(memory, component.name),
                     qPrintable(QString("step %1: %2 is %3, in memory %4")
                                    .arg(step)
                                    .arg(zw::toQString(component.name))
                                    .arg(describe(*form_, component.name))
                                    .arg(describe(memory, component.name))));
    }

    // Calls both forms must refuse with std::logic_error: text on a grid or list, an index of 7 on
    // functionp, a cell in column 4 of BusGrid1, an unknown control and others.
    const std::vector<std::function<void(Form&)>> refused{
        [](Form& f) { f.setText("BusGrid1", "x"); },
        [](Form& f) { f.setText("Listurd1", "x"); },
        [](Form& f) { f.setText("N3", "x"); },
        [](Form& f) { f.setItems("LNOV1", {}); },
        [](Form& f) { f.setChecked("BusScan1", true); },
        [](Form& f) { f.setTabVisible("GroupBox1", true); },
        [](Form& f) { f.setItemIndex("PNOV1", 0); },
        [](Form& f) { f.setItemIndex("functionp", 7); },
        [](Form& f) { f.setCell("BusGrid1", 4, 0, "x"); },
        [](Form& f) { f.setVisible("NoSuchControl", true); },
        [](Form& f) { f.setReadOnly("BusScan1", true); },
        [](Form& f) { f.setScrollBars("NADR", true); },
        [](Form& f) { f.moveCaretToEnd("Listurd1"); },
    };
    for (const auto& call : refused) {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, call(*form_));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, call(memory));
    }
}

// Real mouse and key events and an action trigger; each operator action must run exactly one
// handler, in the order of the expected list at the end.
void QtFormTest::operatorActionsRunTheirHandlers()
{
    QTest::mouseClick(widget<QPushButton>(*form_, "BusScan1"), Qt::LeftButton);

    auto* grid = widget<QTableWidget>(*form_, "BusGrid1");
    // Clicking the cell at row 5, column 2 makes the Form report currentCell as the pair (column,
    // row) = (2, 5).
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(5, 2)).center());
    QCOMPARE(form_->currentCell("BusGrid1"), (std::pair{2, 5}));

    auto* tabs = widget<QTabWidget>(*form_, "functionp");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(form_->itemIndex("functionp"), 1);

    QTest::mouseClick(widget<QCheckBox>(*form_, "FileRecord32"), Qt::LeftButton);
    QVERIFY(form_->checked("FileRecord32"));

    // FileBox32 is made visible before a key is typed into RecordTime32's edit field.
    form_->setVisible("FileBox32", true);
    QTest::keyClicks(widget<QComboBox>(*form_, "RecordTime32")->lineEdit(), "5");

    // Triggering the QAction directly stands for a menu click.
    widget<QAction>(*form_, "About1")->trigger();

    // This selection comes from the program, so it adds no functionpChange; only the tab click
    // above logged one.
    form_->setItemIndex("functionp", 2);
    auto* subPages = widget<QTabWidget>(*form_, "PageControlParameters1");
    QTest::mouseClick(subPages->tabBar(), Qt::LeftButton, {}, subPages->tabBar()->tabRect(1).center());

    showPage("ReadAlibisheet");
    auto* sets = widget<QComboBox>(*form_, "ComboBoxURD");
    sets->setFocus();
    // Key_Down on the focused combo ends at index 0; the logged entry names Button_URD1Click with
    // ComboBoxURD as sender.
    QTest::keyClick(sets, Qt::Key_Down);
    QCOMPARE(form_->itemIndex("ComboBoxURD"), 0);

    QCOMPARE(dispatched_,
             (QStringList{"BusScan1Click/BusScan1", "BusGrid1Click/BusGrid1", "functionpChange/functionp",
                          "FileRecord32Click/FileRecord32", "RecordTime32Change/RecordTime32",
                          "About1Click/About1", "PageControlParameters1Change/PageControlParameters1",
                          "Button_URD1Click/ComboBoxURD"}));
}

// Every change here comes through the Form, including hiding the tab that is shown, so the
// dispatcher must stay silent.
void QtFormTest::programChangesRunNoHandler()
{
    form_->setItemIndex("functionp", 2);
    form_->setItemIndex("PageControlParameters1", 3);
    form_->setTabVisible("Parameter", false); // moves off the page shown
    form_->setItemIndex("PFUB1", 2);
    form_->setText("PFUB1", "  OFF");
    form_->setItems("LIV1Input", {" AUS", " NETTO", " BRUTTO"});
    form_->setText("RecordTime32", "700");
    form_->setChecked("FileRecord32", true);
    form_->setChecked("German1", true);
    form_->setCell("BusGrid1", 1, 1, "  ADR  9    OK");
    form_->setText("CMNDMemo1", ">");
    // The message lists any handler calls that did run.
    QVERIFY2(dispatched_.isEmpty(), qPrintable(dispatched_.join(", ")));
}

// Triggering German and then English leaves English checked and German unchecked, so the clicks
// themselves do not toggle the marks. Both actions run the same handler, told apart by their
// senders.
void QtFormTest::menuClicksLeaveTheCheckMarksToTheHandler()
{
    form_->setChecked("English1", true);
    widget<QAction>(*form_, "German1")->trigger();
    widget<QAction>(*form_, "English1")->trigger();
    QVERIFY(form_->checked("English1"));
    QVERIFY(!form_->checked("German1"));
    QCOMPARE(dispatched_, (QStringList{"languagechange/German1", "languagechange/English1"}));
}

// The key dispatcher's return value stands in for the key: 0 drops it, another code is used
// instead, and -1 is returned for any other handler or sender.
void QtFormTest::keysInTheTerminalGoThroughTheKeyHandler()
{
    QList<int> keys;
    form_->setKeyDispatcher([&](std::string_view handler, std::string_view sender, int key) {
        if (handler != "CMNDMemo1KeyDown" || sender != "CMNDMemo1") return -1;
        keys.append(key);
        // Traced: "ab" arrives as 65 and 66; Home arrives as 36 and puts the caret at 0; Up
        // arrives as 38 and is turned into 35, moving the caret to the end, position 2; Return
        // arrives as 13 and is swallowed, so the text stays "ab"; Down passes through as 40.
        return key == 38 ? 35 : key == 13 ? 0 : key; // Up moves to the end, Enter is swallowed
    });
    showPage("CommanderSheet");
    auto* memo = widget<QPlainTextEdit>(*form_, "CMNDMemo1");
    memo->setFocus();
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Home);
    QCOMPARE(memo->textCursor().position(), 0);
    QTest::keyClick(memo, Qt::Key_Up);
    QCOMPARE(memo->textCursor().position(), 2);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Down);
    QCOMPARE(memo->toPlainText(), QString("ab"));
    QCOMPARE(keys, (QList<int>{65, 66, 36, 38, 13, 40}));
}

// typeInto clears the field with select all and Backspace, types the keys, and returns what the
// Form then reads.
void QtFormTest::entryFieldsLimitWhatIsTyped()
{
    const auto typeInto = [this](std::string_view name, const QString& keys) {
        auto* edit = widget<QLineEdit>(*form_, name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
        return form_->text(name);
    };
    QCOMPARE(typeInto("NADR", "1a2"), std::string("12"));         // digits only
    QCOMPARE(typeInto("PTMM", "12h pm"), std::string("12h pm"));  // the clock mode takes text
    QCOMPARE(typeInto("PPID1", "1234567"), std::string("12345")); // at most 5 characters
    QCOMPARE(typeInto("ELDW", "-0.5"), std::string("-0.5"));      // signed decimal
    // The trailing "x" is not taken, and all before it is kept.
    QCOMPARE(typeInto("Eidn", "ZW3185,1234567,P72x"), std::string("ZW3185,1234567,P72"));

    // Texts from the program are shown whole; the operator can still shorten them.
    form_->setText("PPID1", "1234567");
    QCOMPARE(form_->text("PPID1"), std::string("1234567"));
    auto* counter = widget<QLineEdit>(*form_, "PPID1");
    counter->end(false);
    QTest::keyClick(counter, Qt::Key_Backspace);
    QCOMPARE(form_->text("PPID1"), std::string("123456"));
    form_->setText("NADR", " 5");
    QCOMPARE(form_->text("NADR"), std::string(" 5"));
}

// The Form's visible and enabled report each control's own flag, while the Qt widget's state also
// depends on its parents.
void QtFormTest::visibleAndEnabledAreTheControlsOwnFlags()
{
    showPage("Measurem");
    QVERIFY(form_->visible("NumberRecord32"));
    // Its flag is set, yet it is off screen until FileBox32 is shown.
    QVERIFY(!widget<QWidget>(*form_, "NumberRecord32")->isVisible()); // its box is hidden
    form_->setVisible("FileBox32", true);
    QVERIFY(widget<QWidget>(*form_, "NumberRecord32")->isVisible());

    // Disabling functionp leaves TARE1's own flag enabled, while the widget is disabled through
    // its parent.
    form_->setEnabled("functionp", false);
    QVERIFY(!form_->enabled("functionp"));
    QVERIFY(form_->enabled("TARE1"));
    QVERIFY(!widget<QWidget>(*form_, "TARE1")->isEnabled());

    // Hiding the page keeps its tab visible, and MBox1 inside it keeps its own flag.
    form_->setVisible("Measurem", false); // the page, not its tab
    QVERIFY(!form_->visible("Measurem"));
    QVERIFY(form_->tabVisible("Measurem"));
    QVERIFY(!widget<QWidget>(*form_, "MBox1")->isVisible());
    QVERIFY(form_->visible("MBox1"));
}

// The close hook runs on every close attempt: false refuses the close and leaves the window shown,
// true lets it close, so it ran twice.
void QtFormTest::closingTheWindowRunsTheCloseHookWhichMayRefuseIt()
{
    int closed = 0;
    bool mayClose = false;
    form_->setCloseHook([&] {
        ++closed;
        return mayClose;
    });
    form_->window().show();
    QVERIFY(!form_->window().close());
    QVERIFY(form_->window().isVisible());
    mayClose = true;
    QVERIFY(form_->window().close());
    QCOMPARE(closed, 2);
}

// Accessible names come from the caption, the label beside the control or the hint; with none of
// these the name is built from the control's name, as with "Page Control Parameters 1" and
// "functionp".
void QtFormTest::accessibleNamesFollowTheTextsThatNameTheControls()
{
    const auto name = [&](std::string_view control) {
        return widget<QWidget>(*form_, control)->accessibleName();
    };
    QCOMPARE(name("TARE1"), "Tare");
    QCOMPARE(name("PNOV1"), "Nominal Output Range");
    QCOMPARE(name("comport1"), "PC-COM-Port");
    QCOMPARE(name("PageControlParameters1"), "Page Control Parameters 1");
    QCOMPARE(name("functionp"), "functionp");

    // A change of language rewrites captions, labels and hints; the spoken names go with them.
    form_->setText("TARE1", "Tara");
    // The label's spaces are trimmed: " Nennbereich " names PNOV1 "Nennbereich"; an empty label
    // gives "PNOV 1".
    form_->setText("LNOV1", " Nennbereich ");
    form_->setHint("comport1", "PC-Schnittstelle");
    QCOMPARE(name("TARE1"), "Tara");
    QCOMPARE(name("PNOV1"), "Nennbereich");
    QCOMPARE(name("comport1"), "PC-Schnittstelle");
    form_->setText("LNOV1", "");
    QCOMPARE(name("PNOV1"), "PNOV 1");
}

void QtFormTest::tabFollowsThePageAsItReads()
{
    // The table lists the scale buttons right to left; Tab goes left to right.
    showPage("Measurem");
    QStringList reached;
    // Walks the focus chain from Zero1 and keeps only widgets that take Tab focus, stopping once
    // four are collected.
    for (QWidget* at = widget<QWidget>(*form_, "Zero1"); reached.size() < 4; at = at->nextInFocusChain())
        if (at->focusPolicy() & Qt::TabFocus) reached.append(at->objectName());
    QCOMPARE(reached, (QStringList{"Zero1", "TARE1", "TAS1", "CLRMINMAX1"}));
}

// QTEST_MAIN supplies main with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(QtFormTest)
#include "QtFormTest.moc"
