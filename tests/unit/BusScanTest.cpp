/*
 * Drives the bus scan, the grid of found addresses and the address change through a simulated bus
 * whose devices each keep their own address, rate and parity. The fixture picks COM1, rate index 3
 * and parity index 1 on the Select page. scanAll sets the scan target to every address and runs
 * BusScan in mode 1, while clickCell and dispatch reach the handlers as the form would. Tests read
 * back the broadcast and probe commands sent, the grid cells, BusTable and the address the link
 * ends up selecting. For the address change, they check that only a free address confirmed by the
 * device is kept.
 */
#include "app/Handlers.h"
#include "app/SetupFile.h"
#include "app/Shutdown.h"
#include "files/TextLines.h"
#include "unit/SentOrder.h"
#include "unit/SimContextFixture.h"

#include <algorithm>
#include <cctype>

namespace zw {
namespace {

// A bus of simulated devices, found through the Select page's Communication group (COM1, 9600 Bd,
// even parity unless a test picks others).
struct BusFixture : test::SimContextFixture {
    BusFixture()
    {
        form.setItemIndex("comport1", 0);
        form.setItemIndex("baudrate1", 3);
        form.setItemIndex("parity1", 1);
    }
    // Each device gets an identification string built from its address, which the title shows once
    // it is selected.
    sim::Device& add(int adr, int baud = 9600, Parity parity = Parity::Even)
    {
        return bus.addDevice({.address = adr,
                              .baud = baud,
                              .parity = parity,
                              .idn = "ZW3185,00" + std::to_string(adr) + ",P73"});
    }
    // Filters the sent texts to those containing part, keeping their sending order.
    std::vector<std::string> sentContaining(std::string_view part) const
    {
        std::vector<std::string> texts;
        for (const auto& t : sentSince())
            if (t.find(part) != std::string::npos) texts.push_back(t);
        return texts;
    }
    void scanAll()
    {
        c.bus.ScanTarget = ScanAllAddresses;
        BusScan(c, 1);
    }
    void clickCell(int col, int row)
    {
        // The grid has 8 rows per column, so cell (col, row) stands for address col × 8 + row: (2,
        // 1) is 17 and (3, 7) is 31.
        form.setCurrentCell("BusGrid1", col, row);
        dispatch(c, "BusGrid1Click", "BusGrid1");
    }
};

TEST_F(BusFixture, FullScanBringsEveryDeviceToTheChosenRateAndSelectsTheHighestFound)
{
    // Devices at other rates and parities: only the broadcast at their own setting reaches them.
    add(3, 1200, Parity::None);
    add(17, 38400, Parity::Even);
    c.link.DeviceAddress = 5;
    scanAll();

    // Twelve copies of one broadcast carrying rate index 3 and parity index 1 are sent; afterwards
    // both devices run at 9600 with even parity.
    EXPECT_EQ(sentContaining("BDR"), std::vector<std::string>(12, ";s98;BDR3,1;"));
    for (int i : {0, 1}) {
        EXPECT_EQ(device(i).config().baud, 9600);
        EXPECT_EQ(device(i).config().parity, Parity::Even);
    }
    EXPECT_EQ(form.cell("BusGrid1", 0, 3), "  ADR  3    OK");
    EXPECT_EQ(form.cell("BusGrid1", 2, 1), "  ADR 17    OK");
    EXPECT_EQ(form.cell("BusGrid1", 0, 0), "  ADR  0   ----");
    EXPECT_EQ(form.cell("BusGrid1", 3, 7), "  ADR 31   ----");
    // BusTable marks 1 for each address that answered and 0 for every other.
    for (int adr = 0; adr < 32; ++adr) EXPECT_EQ(c.bus.BusTable[adr], adr == 3 || adr == 17 ? 1 : 0) << adr;

    EXPECT_TRUE(c.link.CommActive);
    // The highest found address, 17, replaces the 5 set before the scan.
    EXPECT_EQ(c.link.DeviceAddress, 17);
    EXPECT_EQ(form.text("SaedADR1"), "Selected ZW : 17");
    EXPECT_EQ(form.text("NADR"), "17");
    EXPECT_EQ(form.text("Form1"), "ZW3185_Panel            Selected:   ADR: 17         ZW3185,0017,P73");
    EXPECT_EQ(form.text("Status1"), " BusScan ready ");
    EXPECT_EQ(form.text("BusScan1"), "BusScan");
    EXPECT_TRUE(form.enabled("functionp"));
    EXPECT_TRUE(c.portSettings.PortOpen);
    EXPECT_EQ(form.itemIndex("baudrate1"), 3);
    EXPECT_EQ(form.itemIndex("parity1"), 1);
    // The selected device is left in output format 2 while connected, with measurement polling and
    // the timer stopped.
    EXPECT_EQ(device(1).parameters().get("COF"), 2); // connected
    EXPECT_FALSE(c.meas.MeasPolling);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(BusFixture, BroadcastCarriesTheChosenRateIndexAndParity)
{
    add(1);
    form.setItemIndex("baudrate1", 4);
    form.setItemIndex("parity1", 0);
    scanAll();
    EXPECT_EQ(sentContaining("BDR"), std::vector<std::string>(12, ";s98;BDR4,0;"));
    EXPECT_EQ(device(0).config().baud, 19200);
    EXPECT_EQ(device(0).config().parity, Parity::None);
    EXPECT_EQ(c.link.BaudRate, 19200);
    EXPECT_EQ(c.link.DeviceAddress, 1);
}

TEST_F(BusFixture, BroadcastReachesEveryRateWhateverTheListSays)
{
    add(3, 1200, Parity::None);
    add(17, 38400, Parity::Even);
    // Replacing the list's entries changes neither which devices are found nor the 9600 Bd the
    // link runs at.
    form.setItems("baudrate1", {"1200 Bd", "2400 Bd", "4800 Bd", "9600 Bd", "19200 Bd", "38400 Bd"});
    form.setItemIndex("baudrate1", 3);
    scanAll();
    EXPECT_EQ(c.bus.BusTable[3], 1);
    EXPECT_EQ(c.bus.BusTable[17], 1);
    EXPECT_EQ(c.link.BaudRate, 9600);
}

TEST_F(BusFixture, EmptyBusSelectsNothing)
{
    c.link.DeviceAddress = 5;
    scanAll();
    EXPECT_FALSE(c.link.CommActive);
    // With nothing found, the address falls to 31 and the title shows only the program name.
    EXPECT_EQ(c.link.DeviceAddress, 31);
    EXPECT_EQ(form.text("Form1"), "ZW3185_Panel");
    EXPECT_EQ(form.text("Status1"), " BusScan ready,   sorry no ZW found !!!");
    EXPECT_EQ(form.text("NADR"), "31");
}

TEST_F(BusFixture, AWrongAnswerIsShownButNeverSelected)
{
    add(2);
    add(4).faults().answer = sim::AnswerFault::Garbage;
    scanAll();
    EXPECT_EQ(form.cell("BusGrid1", 0, 4), "  ADR  4    ?? ");
    EXPECT_EQ(c.bus.BusTable[4], -1);
    EXPECT_EQ(c.link.DeviceAddress, 2);
}

// A port another program holds: the scan stops at the message, and what the operator had chosen and
// found before is what Exit keeps, not the broadcast's first rate and the empty bus's address 31.
TEST_F(BusFixture, AScanWhosePortDoesNotOpenStopsThereAndChangesNothingExitKeeps)
{
    add(1);
    c.link.DeviceAddress = 1;
    scanAll();
    ASSERT_TRUE(c.link.CommActive);
    const auto sent = port.writes().size();

    port.failOpen("in use by another program");
    // Both scan modes stop at the open failure before any probe.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        dialogs.messages.clear();
        BusScan(c, mode);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].substr(0, 28), " Error Opening COM-Port COM1");
        EXPECT_EQ(form.text("Status1"), " Error Opening COM-Port COM1");
        EXPECT_EQ(port.writes().size(), sent); // nothing probed
        EXPECT_EQ(form.cell("BusGrid1", 0, 1), "  ADR  1    OK");
        EXPECT_EQ(c.bus.BusTable[1], 1);
        EXPECT_EQ(form.itemIndex("baudrate1"), 3);
        EXPECT_EQ(form.itemIndex("parity1"), 1);
        EXPECT_FALSE(c.link.CommActive);
        EXPECT_EQ(form.text("Form1"), "ZW3185_Panel");
        EXPECT_EQ(form.text("BusScan1"), "BusScan");
        EXPECT_TRUE(form.enabled("functionp"));
    }

    // The setup file written afterwards still holds 9600 Bd, parity index 1 and address 1 from the
    // earlier scan.
    WriteSetupFile(c);
    const auto text = readFileText((dir / SetupFileName).string()).text;
    ASSERT_TRUE(text);
    const SetupFileValues kept = parseSetupFile(*text);
    EXPECT_EQ(kept.BaudRate, 9600);
    EXPECT_EQ(kept.DeviceAddress, 1);
    EXPECT_EQ(kept.ParitySetting, 1);
}

TEST_F(BusFixture, GridClickProbesOnlyItsAddressAndFallsBackToTheHighestFoundBefore)
{
    add(3);
    add(17);
    scanAll();
    // A saved format of 4 stands for the selected device's own one, so the click first sends COF4;
    // to give it back.
    c.link.SavedCOF = 4;
    const auto before = port.writes().size();
    clickCell(2, 5);

    const auto sent = sentSince(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "COF4;"); // the device selected until now gets its own format back
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), ";S21;") != sent.end());
    for (const auto& text : sent) EXPECT_TRUE(text.find(";S0") == std::string::npos) << text;
    EXPECT_EQ(sentContaining("BDR").size(), 12u); // no new broadcast
    // Address 21 does not answer, so the link falls back to 17, the highest address the scan
    // found, and stays active.
    EXPECT_EQ(form.cell("BusGrid1", 2, 5), "  ADR 21   ----");
    EXPECT_EQ(c.bus.BusTable[3], 1);
    EXPECT_EQ(c.link.DeviceAddress, 17);
    EXPECT_TRUE(c.link.CommActive);
    EXPECT_TRUE(form.enabled("newADR1"));

    // Clicking a cell that answered selects its address, and NADR shows the address in two places.
    clickCell(0, 3);
    EXPECT_EQ(c.link.DeviceAddress, 3);
    EXPECT_EQ(form.text("Form1"), "ZW3185_Panel            Selected:   ADR:  3         ZW3185,003,P73");
    EXPECT_EQ(form.text("NADR"), " 3");
}

struct AddressCase {
    const char* typed;
    const char* command;
};

class AddressEntry : public BusFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressEntry, ClampsTheTypedAddressAndSendsItWithTwoDigits)
{
    add(17);
    scanAll();
    form.setText("NADR", GetParam().typed);
    const auto before = port.writes().size();
    dispatch(c, "newADR1Click", "newADR1");
    const auto sent = sentSince(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], GetParam().command);
}

// The typed address is clamped to 0..31 and sent with two digits: 45 and non-numbers become 31,
// and -3 becomes 0.
INSTANTIATE_TEST_SUITE_P(Typed, AddressEntry,
                         ::testing::Values(AddressCase{"7", "ADR07;"}, AddressCase{" 5", "ADR05;"},
                                           AddressCase{"12", "ADR12;"}, AddressCase{"45", "ADR31;"},
                                           AddressCase{"x", "ADR31;"}, AddressCase{"-3", "ADR00;"}));

TEST_F(BusFixture, AddressChangeStoresTheNewAddressAndScansAgain)
{
    add(3);
    add(17);
    scanAll();
    form.setText("NADR", "7");
    const auto before = port.writes().size();
    dispatch(c, "newADR1Click", "newADR1");

    // Stored under the new address, then the whole bus scanned again.
    EXPECT_EQ(test::missingFromOrder(sentSince(before), {"ADR07;", "S07;", "TDD1;", ";S31;"}), "");
    EXPECT_EQ(device(1).config().address, 7);
    EXPECT_EQ(c.link.DeviceAddress, 7);
    EXPECT_EQ(form.cell("BusGrid1", 0, 7), "  ADR  7    OK");
    // After the rescan the device shows at 7 and no longer at 17.
    EXPECT_EQ(form.cell("BusGrid1", 2, 1), "  ADR 17   ----");
    EXPECT_EQ(form.text("NADR"), " 7");
    EXPECT_EQ(form.text("SaedADR1"), "Selected ZW : 7");
    EXPECT_TRUE(c.link.CommActive);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form.enabled("newADR1") && form.enabled("BusScan1") && form.enabled("functionp"));
}

TEST_F(BusFixture, AnAddressThatAnsweredIsTaken)
{
    add(3);
    add(4).faults().answer = sim::AnswerFault::Garbage;
    add(17);
    scanAll();
    // Addresses marked in BusTable, whether OK or garbled, are refused with a message; NADR
    // returns to 17 and no ADR command with a digit is sent.
    for (const char* typed : {"3", "4", "17"}) {
        form.setText("NADR", typed);
        const auto before = port.writes().size();
        dispatch(c, "newADR1Click", "newADR1");
        EXPECT_EQ(dialogs.messages.back(), "Address already used, no change");
        EXPECT_EQ(form.text("NADR"), "17");
        for (const auto& text : sentSince(before))
            EXPECT_FALSE(text.starts_with("ADR") && text.size() > 3 && std::isdigit(text[3])) << text;
    }
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

TEST_F(BusFixture, AnAddressTheDeviceDoesNotConfirmKeepsTheOldOne)
{
    add(17);
    scanAll();
    // With the device silent the change is not confirmed: the error message shows and address 17
    // stays.
    device(0).faults().answer = sim::AnswerFault::Silence;
    form.setText("NADR", "9");
    dispatch(c, "newADR1Click", "newADR1");
    EXPECT_TRUE(std::find(dialogs.messages.begin(), dialogs.messages.end(), "Error, try it again") !=
                dialogs.messages.end());
    EXPECT_EQ(form.text("NADR"), "17");
    EXPECT_EQ(c.link.DeviceAddress, 17);
    EXPECT_TRUE(form.enabled("functionp"));
}

// Every connect reads the device's output format as its own; the program's format 2 must never be
// taken for it, nor stored.
TEST_F(BusFixture, ScanningAgainAndChangingTheAddressKeepTheDevicesOwnFormat)
{
    // The device's own format 4 must survive a second scan and an address change. It stays in
    // SavedCOF and in the stored parameters, while the live value is the program's 2.
    add(17).parameters().set("COF", 4);
    scanAll();
    ASSERT_EQ(c.link.SavedCOF, 4);
    dispatch(c, "BusScan1Click", "BusScan1");
    EXPECT_EQ(c.link.SavedCOF, 4);
    form.setText("NADR", "7");
    dispatch(c, "newADR1Click", "newADR1");
    EXPECT_EQ(c.link.DeviceAddress, 7);
    EXPECT_EQ(c.link.SavedCOF, 4);
    EXPECT_EQ(device(0).storedParameters().get("COF"), 4);
    EXPECT_EQ(device(0).parameters().get("COF"), 2);
}

TEST_F(BusFixture, SilenceAtTheNewAddressZeroIsNoConfirmation)
{
    add(17);
    scanAll();
    device(0).faults().answer = sim::AnswerFault::Silence;
    form.setText("NADR", "0");
    const auto before = port.writes().size();
    // Silence at new address 0 must count as failure, so TDD1; is never sent.
    dispatch(c, "newADR1Click", "newADR1");
    EXPECT_NE(std::find(dialogs.messages.begin(), dialogs.messages.end(), "Error, try it again"),
              dialogs.messages.end());
    const auto sent = sentSince(before);
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "TDD1;"), sent.end());
    EXPECT_EQ(c.link.DeviceAddress, 17);
}

TEST_F(BusFixture, AddressChangeNeedsALink)
{
    form.setText("NADR", "7");
    // Without a scan there is no link, so the click writes nothing.
    dispatch(c, "newADR1Click", "newADR1");
    EXPECT_TRUE(port.writes().empty());
}

} // namespace
} // namespace zw
