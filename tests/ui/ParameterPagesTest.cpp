// The parameter pages in the real window: Read and Write buttons, the sub-page change and the
// layouts the mirror brings along, driven through the widgets.

#include "ui/support/UiHarness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace zw;

namespace {

// This is the sub-page index passed to showPage for PageControlParameters1; AdjustSubPage, by
// contrast, comes from the headers.
constexpr int SetupAdjustSubPage = 8;

// A window at service level 4 with the simulated device connected and the Parameter page shown.
void openParameterPage(uitest::UiHarness& h, int level = 4)
{
    // The order matters: the setup file is written before start, and the device is connected
    // before the page is shown.
    h.writeSetupFile(level);
    h.start();
    h.connectDevice();
    h.showPage("functionp", ParameterPage);
}

// Callers use the result without a check, so the named widget must be a QLineEdit.
QLineEdit* edit(uitest::UiHarness& h, const char* name)
{
    return qobject_cast<QLineEdit*>(h.widget(name));
}

} // namespace

class ParameterPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Read must show the device's NOV of 3000 and ENU as index 2. Write must put NOV into the
    // working parameters and ENU into the stored ones, reset the status to one blank and leave
    // both page controls enabled.
    void readShowsTheDeviceAndWriteSendsTheEdits()
    {
        uitest::UiHarness h;
        openParameterPage(h);
        h.showPage("PageControlParameters1", SetupAdjustSubPage);
        h.click("ButtonReadSetAdjust");
        QCOMPARE(edit(h, "PNOV1")->text(), QString("3000"));
        QCOMPARE(qobject_cast<QComboBox*>(h.widget("PENU1"))->currentIndex(), 2);

        edit(h, "PNOV1")->setText("4500");
        h.pick("PENU1", 3);
        h.click("ButtonWriteSetAdjust");
        QCOMPARE(h.bus.device(0).parameters().get("NOV"), 4500);
        QCOMPARE(h.bus.device(0).storedParameters().get("ENU"), 3);
        QCOMPARE(edit(h, "PNOV1")->text(), QString("4500"));
        QCOMPARE(h.form.text("Status1"), std::string(" "));
        QVERIFY(h.widget("functionp")->isEnabled());
        QVERIFY(h.widget("PageControlParameters1")->isEnabled());
    }

    // The device starts with ACU 98200. Showing AdjustSubPage must switch the device to 98100 and
    // set AdjustViewActive, and leaving that sub-page must restore 98200 both on the device and in
    // PACU1.
    void adjustSubPageRunsAtTheCalibrationAcceleration()
    {
        uitest::UiHarness h;
        h.bus.device(0).parameters().set("ACU", 98200);
        openParameterPage(h);
        h.click("ButtonReadSetAdjust");
        h.showPage("PageControlParameters1", AdjustSubPage);
        QCOMPARE(h.bus.device(0).parameters().get("ACU"), 98100);
        QVERIFY(h.c.meas.AdjustViewActive);
        h.showPage("PageControlParameters1", SetupAdjustSubPage);
        QCOMPARE(h.bus.device(0).parameters().get("ACU"), 98200);
        QCOMPARE(edit(h, "PACU1")->text(), QString("98200"));
    }

    // Level 1 is below what this sub-page needs, so the status line must state why it is locked.
    void lockedSubPageSaysWhy()
    {
        uitest::UiHarness h;
        openParameterPage(h, 1);
        h.showPage("PageControlParameters1", SetupAdjustSubPage);
        QCOMPARE(h.form.text("Status1"),
                 std::string(" no access,  Parameter / Scale / Access level or Legal for trade mode"));
    }

    // With SFU 1 on the device, Read must hide LIV1box, show DosingBox and change the setpoint
    // label and hint texts.
    void dosingModeRearrangesTheSetpoints()
    {
        uitest::UiHarness h;
        h.bus.device(0).parameters().set("SFU", 1);
        openParameterPage(h);
        h.click("ButtonReadSetScale");
        QVERIFY(h.widget("LIV1box")->isHidden());
        QVERIFY(!h.widget("DosingBox")->isHidden());
        QCOMPARE(h.form.text("Lliv21"), std::string("Target weight"));
        QCOMPARE(h.form.hint("LIV2OFFLevel"), std::string("Coarse flow disconnection point"));
    }
};

// QTEST_MAIN supplies main(), and the .moc include carries the Q_OBJECT code for this file's
// class.
QTEST_MAIN(ParameterPagesTest)
#include "ParameterPagesTest.moc"
