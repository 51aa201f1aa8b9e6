// Qt's own file dialog, question boxes and headline dialog as the operator meets them: at the start
// of a recording and before a memory clear, answered through their widgets.

#include "files/TextLines.h"
#include "params/NumberText.h"
#include "ui/QtMainWindow.h"
#include "ui/support/UiHarness.h"
#include "unit/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <utility>

using namespace zw;

namespace {

// The dialog that takes the operator's input now: a modal one, or the headline dialog however it
// was shown.
QWidget* dialogInFront()
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Header1" && top->isVisible()) return top;
    return nullptr;
}

// Dismisses a dialog as an operator who does not want it would.
void dismiss(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box && box->button(QMessageBox::No))
        box->button(QMessageBox::No)->click();
    else
        dialog->close();
}

// Answers the dialogs that come up while a click runs: each step is offered the dialog in front and
// returns whether it was the one it answers. A dialog that comes up after the last step, or that no
// step takes within a few seconds, is dismissed: a window that asks other than expected fails the
// test instead of waiting for ever.
class Operator {
public:
    using Step = std::function<bool(QWidget* dialog)>;

    explicit Operator(std::vector<Step> steps) : steps_(std::move(steps))
    {
        sinceLastStep_.start();
        lookAgain();
    }
    bool done() const { return next_ == steps_.size(); }

private:
    // A new single shot each time: Qt does not fire a timer again while its last shot still runs, and
    // a step may be waiting inside a box that the next look has to answer.
    void lookAgain()
    {
        QTimer::singleShot(10, &alive_, [this] { act(); });
    }
    void act()
    {
        lookAgain();
        QWidget* dialog = dialogInFront();
        if (!dialog || dialog == answering_) return;
        if (done() || sinceLastStep_.hasExpired(5000)) {
            dismiss(dialog);
            return;
        }
        // A step may make the window open a box of its own (exec): the next step answers that one.
        const std::size_t step = next_++;
        QWidget* outer = std::exchange(answering_, dialog);
        if (steps_[step](dialog))
            sinceLastStep_.start();
        else
            next_ = step;
        answering_ = outer;
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QWidget* answering_ = nullptr;
    QObject alive_; // ends the looks with the operator
    QElapsedTimer sinceLastStep_;
};

// Clicks the control and answers what comes up with the steps; true when every step was taken.
bool clickAnswering(uitest::UiHarness& h, std::string_view control, std::vector<Operator::Step> steps)
{
    Operator answers(std::move(steps));
    h.click(control);
    return answers.done();
}

// Types a name into Qt's file dialog and accepts it as Enter would.
Operator::Step typeFileName(const QString& name)
{
    return [name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return false;
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    };
}

Operator::Step answerBox(QMessageBox::StandardButton button, QString* text)
{
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        *text = box->text();
        box->button(button)->click();
        return true;
    };
}

Operator::Step cancelFileDialog()
{
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return false;
        dialog->reject();
        return true;
    };
}

QWidget* headlineDialog(QWidget* modal)
{
    return modal && modal->objectName() == "Header1" ? modal : nullptr;
}

Operator::Step confirmHeadline(const QString& text)
{
    return [text](QWidget* modal) {
        QWidget* header = headlineDialog(modal);
        if (!header) return false;
        header->findChild<QLineEdit*>("HeaderEdit1")->setText(text);
        header->findChild<QPushButton*>("HeaderOK1")->click();
        return true;
    };
}

struct RecordingWindow {
    uitest::UiHarness h{{sim::DeviceConfig{}}, uitest::DialogKind::Real};

    RecordingWindow()
    {
        std::filesystem::create_directories(h.dir / "dat");
        h.start();
        h.connectDevice();
        h.form.window().show();
        h.showPage("functionp", MeasurePage);
        h.click("FileRecord32");
        qobject_cast<QLineEdit*>(h.widget("NumberRecord32"))->setText("1");
    }
    std::string dataFile(const char* name) const
    {
        return readFileText((h.dir / "dat" / name).string()).text.value_or("");
    }
};

} // namespace

class OperatorDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // "run1" typed over an existing run1.dat: the question is asked about run1.dat, No keeps it, and
    // Cancel then leaves the Measure page as it was before Start.
    void typedNameOfAnEarlierRecordingIsAskedAbout()
    {
        RecordingWindow w;
        test::writeTextFile(w.h.dir / "dat" / "run1.dat", "earlier run\r\n");

        QString question;
        QVERIFY(clickAnswering(
            w.h, "Start32",
            {typeFileName("run1"), answerBox(QMessageBox::No, &question), cancelFileDialog()}));
        QVERIFY2(question.contains("run1.dat already exists"), qPrintable(question));
        QCOMPARE(w.dataFile("run1.dat"), std::string("earlier run\r\n"));
        QVERIFY(!w.h.c.record.Recording);
        QCOMPARE(w.h.form.text("Start32"), std::string("Start"));
        w.h.tick(400);
        QCOMPARE(w.h.form.text("Status1"), std::string(""));
        QCOMPARE(trimmed(w.h.form.text("NumberRecord32")), std::string_view("1"));
        QVERIFY(w.h.widget("RecordTime32")->isEnabled());
        QVERIFY(qobject_cast<QAction*>(w.h.form.object("file1"))->isEnabled());

        question.clear();
        QVERIFY(clickAnswering(
            w.h, "Start32",
            {typeFileName("run1"), answerBox(QMessageBox::Yes, &question), confirmHeadline("second")}));
        QVERIFY(question.contains("run1.dat already exists"));
        w.h.tick(400);
        QCOMPARE(w.h.form.text("Status1"), std::string("   File record is finished !      "));
        const auto lines = splitLines(w.dataFile("run1.dat"));
        QCOMPARE(lines.size(), std::size_t(22 + 1));
        QCOMPARE(lines[3], std::string(" second"));
    }

    // While the headline is asked for, the recording has no file yet: a click on Stop, a key that
    // lands in the window and the menu bar must not reach the window.
    void headlineDialogHoldsTheWindow()
    {
        RecordingWindow w;
        QWidget& window = w.h.form.window();
        QWindow* windowHandle = window.windowHandle();
        auto centreOf = [&](QWidget* widget) { return widget->mapTo(&window, widget->rect().center()); };
        QMenuBar* menuBar = w.h.form.window().menuBar();
        const QPoint printMenu = menuBar->mapTo(
            &window, menuBar->actionGeometry(qobject_cast<QAction*>(w.h.form.object("Print1"))).center());

        QString question;
        bool menuOpened = false;
        const bool answered = clickAnswering(
            w.h, "Start32",
            {typeFileName("run2"),
             [&](QWidget* dialog) {
                 if (!headlineDialog(dialog)) return false;
                 QTest::mouseClick(windowHandle, Qt::LeftButton, {}, centreOf(w.h.widget("Start32")));
                 // A key that lands in the window, where the record count has the focus.
                 w.h.widget("NumberRecord32")->setFocus();
                 QTest::keyClick(windowHandle, Qt::Key_Backspace);
                 QTest::mouseClick(windowHandle, Qt::LeftButton, {}, printMenu);
                 menuOpened = QApplication::activePopupWidget() != nullptr;
                 if (menuOpened) QApplication::activePopupWidget()->close();
                 return true;
             },
             // Only asked here if the window took the click: the stop question of a recording
             // without a file.
             [&](QWidget* dialog) {
                 if (headlineDialog(dialog)) return confirmHeadline("night")(dialog);
                 return answerBox(QMessageBox::Yes, &question)(dialog);
             }});
        QVERIFY(answered);
        QVERIFY2(question.isEmpty(), qPrintable(question));
        QVERIFY(!menuOpened);
        QVERIFY(w.h.c.record.Recording);
        QVERIFY(w.h.c.record.DatFileOpen);
        QCOMPARE(trimmed(w.h.form.text("NumberRecord32")), std::string_view("1"));
        w.h.tick(400);
        const auto lines = splitLines(w.dataFile("run2.dat"));
        QCOMPARE(lines.size(), std::size_t(22 + 1));
        QCOMPARE(lines[3], std::string(" night"));
    }

    // Enter on the question before a memory clear answers No: one key must not erase the device's
    // calibration sets and print records.
    void enterBeforeAMemoryClearClearsNothing()
    {
        uitest::UiHarness h({sim::DeviceConfig{}}, uitest::DialogKind::Real);
        h.writeSetupFile(27346);
        h.start();
        h.connectDevice();
        h.form.window().show();
        const std::size_t before = h.sent().size();
        QString question;
        QVERIFY(clickAnswering(h, "CleraEEPROM", {[&](QWidget* dialog) {
                                   auto* box = qobject_cast<QMessageBox*>(dialog);
                                   if (!box) return false;
                                   question = box->text();
                                   QTest::keyClick(box, Qt::Key_Return);
                                   return true;
                               }}));
        QVERIFY2(question.contains("erased for good"), qPrintable(question));
        QCOMPARE(h.sent().size(), before);
        QVERIFY(!h.c.page.MemoryClearRunning);
    }
};

QTEST_MAIN(OperatorDialogsTest)
#include "OperatorDialogsTest.moc"
