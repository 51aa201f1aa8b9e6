// The window's own behaviour: start-up from the setup file, access levels, page changes and the
// two ways out, driven through the widgets.

#include "app/SetupFile.h"
#include "app/Shutdown.h"
#include "files/TextLines.h"
#include "ui/QtHeaderDialog.h"
#include "ui/QtMainWindow.h"
#include "ui/support/UiHarness.h"
#include "unit/SentOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using namespace zw;

namespace {

// Compares whole entries with std::find, so a command is found only when it equals one sent string
// exactly, such as "COF3;", and never as part of a longer one.
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// Each slot builds its own UiHarness, so no window, device or setup file carries over from one
// test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // No setup file is written here, so these are the texts the window shows when it starts
    // without one.
    void widgetsCarryTheirNamesAndStartTexts()
    {
        uitest::UiHarness h;
        h.start();
        QCOMPARE(h.form.window().windowTitle(), QString("ZW3185_Panel"));
        QCOMPARE(qobject_cast<QPushButton*>(h.widget("BusScan1"))->text(), QString("BusScan"));
        QCOMPARE(h.form.cell("BusGrid1", 3, 7), std::string("  ADR 31   ---"));
        QCOMPARE(h.form.text("Status1"), std::string(" ZW3185_Panel  V1.0.8"));
    }

    // Each row gives a level and which of the three pages it should show: 0 and 4 show none of
    // them, 5 adds Commander, 6 adds Alibi, and the service code row shows all three.
    void accessLevelFromSetupFile_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("commander");
        QTest::addColumn<bool>("alibi");
        QTest::addColumn<bool>("service");
        QTest::newRow("0") << 0 << false << false << false;
        QTest::newRow("4") << 4 << false << false << false;
        QTest::newRow("5") << 5 << true << false << false;
        QTest::newRow("6") << 6 << true << true << false;
        QTest::newRow("service code") << 27346 << true << true << true;
    }
    // Besides the pages, ParSetup_AdjustBox1 is expected enabled above level 3, CMNDBox above 4,
    // and KVRBox1 only with the service code. PMAL1's index follows the level only below 4, so
    // every row here expects 0.
    void accessLevelFromSetupFile()
    {
        QFETCH(int, level);
        QFETCH(bool, commander);
        QFETCH(bool, alibi);
        QFETCH(bool, service);
        uitest::UiHarness h;
        // The file is written before start because start-up is where the level is read.
        h.writeSetupFile(level);
        h.start();
        auto* tabs = qobject_cast<QTabWidget*>(h.widget("functionp"));
        QCOMPARE(tabs->isTabVisible(CommanderPage), commander);
        QCOMPARE(tabs->isTabVisible(AlibiPage), alibi);
        QCOMPARE(tabs->isTabVisible(ServicePage), service);
        QCOMPARE(h.form.enabled("ParSetup_AdjustBox1"), level > 3);
        QCOMPARE(h.form.enabled("CMNDBox"), level > 4);
        QCOMPARE(h.form.enabled("KVRBox1"), service);
        QCOMPARE(h.form.itemIndex("PMAL1"), level < 4 ? level : 0);
    }

    // While the link is active, Option1 must stay disabled on each of the four pages.
    void optionsStayDisabledWhileLinked()
    {
        uitest::UiHarness h;
        h.start();
        h.connectDevice();
        for (int page : {MeasurePage, ParameterPage, DisplayPage, SelectPage}) {
            h.showPage("functionp", page);
            QVERIFY2(!h.form.enabled("Option1"), std::to_string(page).c_str());
        }
        // This clears the flag directly instead of disconnecting. The loop left SelectPage shown,
        // so MeasurePage comes first to make the return to SelectPage a real page change.
        h.c.link.CommActive = false;
        h.showPage("functionp", MeasurePage);
        h.showPage("functionp", SelectPage);
        QVERIFY(h.form.enabled("Option1"));
    }

    // Level 5 makes the Commander page reachable. Entering it must send COF with the saved value,
    // and leaving it must send COF?;, IDN?; and COF2; in that order.
    void leavingCommanderReadsTheDeviceBack()
    {
        uitest::UiHarness h;
        h.writeSetupFile(5);
        h.start();
        h.connectDevice();
        h.showPage("functionp", CommanderPage);
        QVERIFY(h.form.visible("CMNDMemo1"));
        QVERIFY(contains(h.sent(), "COF" + std::to_string(h.c.link.SavedCOF.value()) + ";"));

        const auto before = h.sent().size();
        h.showPage("functionp", SelectPage);
        const auto all = h.sent();
        // Only the commands sent after the count taken before the page change are kept, so
        // commands from entering the page cannot satisfy the order check.
        const std::vector<std::string> leaving(all.begin() + long(before), all.end());
        const std::string missing = test::missingFromOrder(leaving, {"COF?;", "IDN?;", "COF2;"});
        QVERIFY2(missing.empty(), missing.c_str());
        QVERIFY(!h.form.visible("CMNDMemo1"));
    }

    // endProgram is replaced so that the exit path sets a flag instead of ending the test run.
    // Exiting must send COF3; and then TDD1; as the last two commands, leave 3 stored for COF,
    // close the port and write the setup file.
    void menuExitStoresTheDeviceFormatAndWritesTheSetupFile()
    {
        uitest::UiHarness h;
        h.start();
        h.connectDevice();
        h.c.link.SavedCOF = 3;
        bool ended = false;
        h.c.endProgram = [&] { ended = true; };
        h.click("EXIT1");
        QVERIFY(ended);
        const auto sent = h.sent();
        QCOMPARE(sent[sent.size() - 2], std::string("COF3;"));
        QCOMPARE(sent.back(), std::string("TDD1;"));
        QCOMPARE(h.bus.device(0).storedParameters().get("COF"), 3);
        QVERIFY(!h.port.Active());
        QVERIFY(fileExists((h.dir / SetupFileName).string()));
    }

    // Unlike the menu exit, closing the window sends exactly one command, COF with the saved
    // value, closes the port and writes no setup file.
    void closingTheWindowSavesNothingButGivesTheDeviceItsFormatBack()
    {
        uitest::UiHarness h;
        h.start();
        h.connectDevice();
        const auto before = h.sent().size();
        bool closed = false;
        // The hook records that it ran and returns whatever FormCloseQuery returns, so the
        // window's own close handling still decides.
        h.form.setCloseHook([&] {
            closed = true;
            return FormCloseQuery(h.c);
        });
        h.form.window().close();
        QVERIFY(closed);
        QCOMPARE(h.sent().size(), before + 1);
        QCOMPARE(h.sent().back(), "COF" + std::to_string(h.c.link.SavedCOF.value()) + ";");
        QVERIFY(!h.port.Active());
        QVERIFY(!fileExists((h.dir / SetupFileName).string()));
    }

    // With an empty title the dialog gets its default title. Only OK sets confirmedText, so
    // closing the dialog instead leaves it empty.
    void headlineDialogOffersTheLastHeadline()
    {
        QWidget mainWindow;
        QtHeaderDialog header(&mainWindow);
        header.open("first", "", false);
        QVERIFY(header.isOpen());
        QCOMPARE(header.dialog()->windowTitle(), QString("ZW3185_Panel    File Headline"));
        auto* edit = header.dialog()->findChild<QLineEdit*>("HeaderEdit1");
        QCOMPARE(edit->text(), QString("first"));
        QCOMPARE(edit->toolTip(), QString("50 Zeichen  //  50 characters"));
        edit->setText("second");
        header.dialog()->findChild<QPushButton*>("HeaderOK1")->click();
        QVERIFY(!header.isOpen());
        QCOMPARE(*header.confirmedText(), std::string("second"));

        header.open("second", "Print record file : x.txt", false);
        QCOMPARE(header.dialog()->windowTitle(), QString("Print record file : x.txt"));
        header.dialog()->close();
        QVERIFY(!header.isOpen());
        QVERIFY(!header.confirmedText());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
