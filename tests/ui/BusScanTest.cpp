// The Select page's bus scan and device selection, and the Measure page polling the device selected,
// driven through the widgets.

#include "measure/MeasDisplay.h"
#include "ui/QtMainWindow.h"
#include "ui/support/UiHarness.h"

#include <QTableWidget>
#include <QtTest>

#include <algorithm>

using namespace zw;

namespace {

// One device per address, its identification holding the address between 00 and 00: 17 gives
// "ZW3185,001700,P73", and 3 gives "ZW3185,00300,P73".
std::vector<sim::DeviceConfig> devicesAt(std::initializer_list<int> addresses)
{
    std::vector<sim::DeviceConfig> devices;
    for (int adr : addresses)
        devices.push_back({.address = adr, .idn = "ZW3185,00" + std::to_string(adr) + "00,P73"});
    return devices;
}

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

class BusScanTest : public QObject {
    Q_OBJECT

private slots:
    void scanFindsTheBusAndSelectsTheHighestDevice()
    {
        uitest::UiHarness h(devicesAt({3, 17}));
        h.start();
        // Address 5 has no device here, so the expected 17 afterwards comes from the scan picking
        // the highest device it found.
        h.c.link.DeviceAddress = 5;
        std::vector<std::string> statusTexts;
        // At every idle moment, records each change of the status line with repeats left out, so
        // the texts shown only while the scan runs can be checked after it.
        h.clock.setIdleHook([&] {
            if (statusTexts.empty() || statusTexts.back() != h.form.text("Status1"))
                statusTexts.push_back(h.form.text("Status1"));
        });
        h.click("BusScan1");

        // 32 addresses in 4 columns of 8 rows, address = col * 8 + row, so column 2, row 1 is 17.
        // Below 10 the head has one blank more so the numbers line up.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 8; ++row) {
                const int adr = col * 8 + row;
                const std::string head = adr < 10 ? "  ADR  " : "  ADR ";
                const std::string expected =
                    head + std::to_string(adr) + (adr == 3 || adr == 17 ? "    OK" : "   ----");
                QCOMPARE(h.form.cell("BusGrid1", col, row), expected);
            }
        QCOMPARE(h.c.link.DeviceAddress, 17);
        QVERIFY(h.c.link.CommActive);
        QCOMPARE(h.form.window().windowTitle(),
                 QString("ZW3185_Panel            Selected:   ADR: 17         ZW3185,001700,P73"));
        QCOMPARE(h.form.text("SaedADR1"), std::string("Selected ZW : 17"));
        QCOMPARE(h.form.text("NADR"), std::string("17"));
        QVERIFY(contains(statusTexts, " Initiate new Baudrate,  wait please "));
        QVERIFY(contains(statusTexts, " Doing BusScan,  wait please "));
        QVERIFY(contains(statusTexts, " reading parameters from  ZW ")); // the device's parameters follow
        QCOMPARE(h.form.text("BusScan1"), std::string("BusScan"));
        QVERIFY(h.widget("BusScan1")->isEnabled());
        QVERIFY(h.widget("functionp")->isEnabled());
        QVERIFY(!h.dialogs.busy);
        QVERIFY(h.dialogs.messages.empty());
    }

    void clickOnACellSelectsItsDeviceAndTheMeasurePageShowsItsValue()
    {
        uitest::UiHarness h(devicesAt({3, 17}));
        h.start();
        h.click("BusScan1");
        // Column 0, row 3 is address 3 by the same col * 8 + row layout.
        h.clickCell("BusGrid1", 0, 3);
        QCOMPARE(h.c.link.DeviceAddress, 3);
        QCOMPARE(h.form.window().windowTitle(),
                 QString("ZW3185_Panel            Selected:   ADR:  3         ZW3185,00300,P73"));
        // The address field keeps two characters, so 3 shows as " 3".
        QCOMPARE(h.form.text("NADR"), std::string(" 3"));

        h.showPage("functionp", MeasurePage);
        h.tick(50);
        QVERIFY(contains(h.sent(), "MSV?;"));
        const std::string shown = h.form.text("AnzMeas1");
        // More than 8 characters and not the dashed placeholder means a value came back from the
        // device.
        QVERIFY2(shown.size() > 8 && shown != DashedValue, shown.c_str());
        QVERIFY(!h.form.text("AnzUnit1").empty());
        QVERIFY(h.timer.isActive());
    }
};

// Runs every private slot as one test case inside a Qt application.
QTEST_MAIN(BusScanTest)
#include "BusScanTest.moc"
