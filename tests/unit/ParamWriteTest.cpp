/*
 * Checks what the parameter-writing code sends to a simulated device, and what the device and the
 * parameter mirror hold afterwards. The ParamWrite fixture connects, sets the device clock and
 * reads every group, so each test starts with a mirror that matches the device. groupWrites and
 * buttonWrites cut the port log down to the commands of one group or of one button. Tests compare
 * exact command lists, so any change to the order or formatting of commands shows up here as a
 * failing list.
 */
#include "params/ParamWrite.h"
#include "app/Handlers.h"
#include "params/ParamRead.h"
#include "unit/SimContextFixture.h"

#include <map>

namespace zw {
namespace {

using Texts = std::vector<std::string>;

// A connected device whose clock reads 14:05 on 7 March 2024, read completely.
struct ParamWrite : test::SimContextFixture {
    ParamWrite()
    {
        // The link must exist before the clock is set and read, because readAll queries the
        // device; the clock must read 14:05 on 7 March 2024 before the read, or group 1 would not
        // write TME14,5 and TDT7,3,24.
        connect();
        device().clock().set({2024, 3, 7, 14, 5}, clock.nowMs());
        readAll();
    }
    void readAll()
    {
        // Group 0 selects every group, so the read fills the whole mirror.
        c.par.ParamGroup = 0;
        ReadIdentificationAndParameters(c);
    }
    // What WriteParameterGroup sends for a group, without the store step at its end.
    Texts groupWrites(int group)
    {
        // The port log keeps everything sent since connecting, so only writes after this index
        // belong to this call.
        const std::size_t from = port.writes().size();
        c.par.ParamGroup = static_cast<std::uint8_t>(group);
        WriteParameterGroup(c, c.par.parLFT);
        Texts sent = sentSince(from);
        const Texts store = {"COF4;", "TDD1;", "COF2;"};
        // Every group write ends in the store triple COF4;, TDD1;, COF2;, even group 9, which
        // sends nothing else; checking it first reports a missing triple together with its group
        // number.
        EXPECT_TRUE(sent.size() >= 3 && Texts(sent.end() - 3, sent.end()) == store) << "group " << group;
        sent.resize(sent.size() - 3);
        return sent;
    }
    // The commands of a Write button between the password pair and the read-back.
    Texts buttonWrites(const char* button)
    {
        const std::size_t from = port.writes().size();
        dispatch(c, "All_write_ZWParameter", button);
        Texts sent = sentSince(from);
        // SPW47193; ends the password pair, so the button's own commands start right after it; the
        // read-back starts at IDN?;.
        const auto spw = std::find(sent.begin(), sent.end(), "SPW47193;");
        const auto readBack = std::find(spw, sent.end(), "IDN?;");
        EXPECT_TRUE(spw != sent.end() && readBack != sent.end()) << button;
        // For the UART2 button, the log S01;, DPW47193;, SPW47193;, FUB1; … COF2;, S01;, IDN?;
        // yields FUB1; through COF2;. The store triple stays in, and the S01; before IDN?; is
        // dropped.
        return Texts(spw + 1, readBack - 1); // the selection before IDN belongs to the read-back
    }
    // The device reports 0 after commands it accepted, and 17 after the refused hour further down.
    int deviceError() { return c.com.ReadCmdValue(1, "ERR?"); }
};

TEST_F(ParamWrite, UartButtonWritesStoresAndReadsBack)
{
    const std::size_t from = port.writes().size();
    dispatch(c, "All_write_ZWParameter", "ButtonWriteUART2");
    // The full button sequence: a selection and the password pair, then group 8's six commands and
    // the store triple, then a selection and queries that read the values back.
    EXPECT_EQ(sentSince(from), (Texts{"S01;",   "DPW47193;", "SPW47193;", "FUB1;", "EDS0;", "EDP0;", "ED113;",
                                      "ED210;", "EDC0;",     "COF4;",     "TDD1;", "COF2;", "S01;",  "IDN?;",
                                      "PRT?;",  "FUB?;",     "EDS?;",     "EDP?;", "ED1?;", "ED2?;", "EDC?;",
                                      "SZA?;",  "SFA?;",     "AOZ?;",     "AOF?;"}));
    // After the write, the link timeout reads 2500, the functionp form is enabled, and ParamGroup
    // is left at 8, the UART2 group.
    EXPECT_EQ(c.link.ReadTimeout, 2500);
    EXPECT_TRUE(form.enabled("functionp"));
    EXPECT_EQ(c.par.ParamGroup, 8);
}

TEST_F(ParamWrite, EachGroupWritesItsCommandsInOrder)
{
    // Expected commands for each group, using the values that the fixture's read left in the
    // mirror; group 1 writes the clock's hour, minute, day and month without leading zeros.
    const std::map<int, Texts> groups = {
        {1,
         {"PST0,\"Weighing station 1\";",
          "PST1,\"Goods receipt\";",
          "PST2,\"\";",
          "TME14,5;",
          "TMM0;",
          "TDT7,3,24;",
          "ESC0,27;",
          "ESC1,64;",
          "ESC2,0;",
          "ESC3,0;",
          "ESC4,0;",
          "ESC5,27;",
          "ESC6,100;",
          "ESC7,3;",
          "ESC8,0;",
          "ESC9,0;",
          "PID40;",
          "PES0;",
          "PLB1;",
          "PLE2;"}},
        {2, {"FIN1,0;", "BFS1,0;", "BFL1,0;", "FIN2,0;", "BFS2,0;", "BFL2,0;"}},
        {3, {"SFU0;", "MAL4;"}},
        {4,
         {"LIV1,2,0,1500,1400;", "LIV2,1,0,2000,1900;", "LIV3,0,0,0,0;", "LIV4,0,0,0,0;", "MFT0;", "EPT0;",
          "RFT0;", "TAD0;"}},
        {5,
         {"NOV3000;", "ENU2;", "DPT1;", "MDT0;", "MRA0;", "MRB0;", "ZTR0;", "ZSE0;", "RSN1;", "ACA98100;",
          "ACU98100;"}},
        {6, {"FMD0;", "ASF4;", "TAS1;", "LFT0;"}},
        {7, {"LIN1,0;", "LIM1,0;", "LIN2,0;", "LIM2,0;"}},
        {8, {"FUB1;", "EDS0;", "EDP0;", "ED113;", "ED210;", "EDC0;"}},
    };
    // groupWrites strips the store triple, so each list holds only the group's own commands.
    for (const auto& [group, texts] : groups) EXPECT_EQ(groupWrites(group), texts) << "group " << group;

    Texts all;
    // Group 0 writes all groups, in this order and not by number: 5, 7, 6, 4, 8, 1, 2, 3.
    for (int group : {5, 7, 6, 4, 8, 1, 2, 3})
        all.insert(all.end(), groups.at(group).begin(), groups.at(group).end());
    EXPECT_EQ(groupWrites(0), all);
    // A group number outside 1 to 8 sends nothing but the store triple.
    EXPECT_EQ(groupWrites(9), Texts{});
    // An error code of 0 after all those writes shows that the device accepted every formatted
    // value.
    EXPECT_EQ(deviceError(), 0);
}

TEST_F(ParamWrite, LegalForTradeSkipsTheLockedPages)
{
    // LFT is set in the device and then read into the mirror, because the write code decides from
    // the mirror.
    device().parameters().set("LFT", 1);
    readAll();
    // With LFT 1, the Setup Adjust button writes none of its parameters; only the store triple
    // remains, which buttonWrites keeps.
    EXPECT_EQ(buttonWrites("ButtonWriteSetAdjust"), (Texts{"COF4;", "TDD1;", "COF2;"}));
    // The Measurement page still writes its own parameters, LFT1 included.
    EXPECT_EQ(buttonWrites("ButtonWriteSetMeasurement"),
              (Texts{"FMD0;", "ASF4;", "TAS1;", "LFT1;", "COF4;", "TDD1;", "COF2;"}));

    // With LFT 2, LFT itself is also left out of the Measurement page.
    device().parameters().set("LFT", 2);
    readAll();
    EXPECT_EQ(buttonWrites("ButtonWriteSetMeasurement"),
              (Texts{"FMD0;", "ASF4;", "TAS1;", "COF4;", "TDD1;", "COF2;"}));
}

TEST_F(ParamWrite, PendingAdjustmentGoesWithAnyGroupByServiceLevel)
{
    // Group 8's own commands, which follow any pending adjustment.
    const Texts uart = {"FUB1;", "EDS0;", "EDP0;", "ED113;", "ED210;", "EDC0;"};
    // The service level decides how much of the adjustment goes out: level 5 sends CWT, LDW, LWT,
    // SZA and SFA, level 2 sends only the first three, and level 0 sends none.
    const std::pair<int, Texts> cases[] = {
        {5, {"CWT100000;", "LDW10000;", "LWT210000;", "SZA0;", "SFA200000;"}},
        {2, {"CWT100000;", "LDW10000;", "LWT210000;"}},
        {0, {}},
    };
    for (const auto& [level, adjustment] : cases) {
        c.access.InternalLevel = level;
        c.par.AdjustPending = true;
        Texts expected = adjustment;
        expected.insert(expected.end(), uart.begin(), uart.end());
        EXPECT_EQ(groupWrites(8), expected) << "level " << level;
        // The pending flag is cleared at every level, even at 0, where nothing of the adjustment
        // was sent.
        EXPECT_FALSE(c.par.AdjustPending);
    }
    // In legal-for-trade mode nothing of it is sent, and it stays pending.
    c.par.parLFT = 1;
    c.par.AdjustPending = true;
    c.access.InternalLevel = 5;
    EXPECT_EQ(groupWrites(8), uart);
    EXPECT_TRUE(c.par.AdjustPending);
}

TEST_F(ParamWrite, TiltDelayOnlyWithTiltSensor)
{
    // TDL is written only when FIN1 is 3; with FIN1 at 2, group 2 ends at BFL2,0; and the delay of
    // 5 is not sent.
    c.par.parTDL = 5;
    c.par.parFIN1 = 2;
    EXPECT_EQ(groupWrites(2).back(), "BFL2,0;");
    c.par.parFIN1 = 3;
    const Texts sent = groupWrites(2);
    // With FIN1 at 3, TDL5; follows the switch entries, and the device accepts it.
    EXPECT_EQ(sent.front(), "FIN1,3;");
    EXPECT_EQ(sent.back(), "TDL5;");
    EXPECT_EQ(deviceError(), 0);
}

TEST_F(ParamWrite, FormEntriesReachTheDevice)
{
    // The button first takes form edits into the mirror: a text field, a list index and a printer
    // text.
    form.setText("PNOV1", "4500");
    form.setItemIndex("PENU1", 3);
    // Outer blanks are trimmed and inner ones kept, so the device stores "a  b".
    form.setText("EPST0", "  a  b  ");
    form.setText("PTME2", "59");
    dispatch(c, "All_write_ZWParameter", "ButtonWriteSetAdjust");
    dispatch(c, "All_write_ZWParameter", "ButtonWriteSetupPrint");
    EXPECT_EQ(device().parameters().get("NOV"), 4500);
    EXPECT_EQ(device().parameters().get("ENU"), 3);
    EXPECT_EQ(device().parameters().printerStrings[0], "a  b");
    // The mirror still holds 59 after the read-back, so the device kept the minute.
    EXPECT_EQ(c.par.parTMEMinute, 59);
    EXPECT_EQ(form.text("PNOV1"), "4500");
    // The store step reaches the device's stored set, not only its working values.
    EXPECT_EQ(device().storedParameters().get("NOV"), 4500);
}

TEST_F(ParamWrite, RefusedValueComesBackAsTheDevicesOwn)
{
    form.setText("PTME1", "24"); // the program takes hour 24, this device's clock does not
    dispatch(c, "All_write_ZWParameter", "ButtonWriteSetupPrint");
    // The device refuses hour 24 with error 17, and the read-back after the write puts the
    // device's own 14 into the mirror and the form.
    EXPECT_EQ(c.par.parTMEHour, 14);
    EXPECT_EQ(form.text("PTME1"), "14");
    EXPECT_EQ(deviceError(), 17);
}

TEST_F(ParamWrite, WithoutLinkOnlyTheFormIsTaken)
{
    // Without a link, the button sends nothing, yet the mirror takes the form's 1234 and the
    // identification label keeps its unconnected text.
    c.link.CommActive = false;
    form.setText("PNOV1", "1234");
    const std::size_t from = port.writes().size();
    dispatch(c, "All_write_ZWParameter", "ButtonWriteSetAdjust");
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_EQ(c.par.parNOV, 1234);
    EXPECT_EQ(form.text("LIDN0"), "IDN :");
}

TEST_F(ParamWrite, DefaultSetWithThePcClock)
{
    const std::size_t from = port.writes().size();
    // The argument order is hour, minute, day, month, year, as TME09,05; and TDT07,03,24; show;
    // unlike group 1, the default set pads these with zeros.
    WriteDefaultSet(c, {9, 5, 7, 3, 2024});
    // The whole default set in the order it is sent; it ends with SFU0; and MAL4; and has no store
    // triple.
    const Texts expected = {
        "LFT0;",      "NOV6000;",      "ENU0;",         "DPT0;",         "MDT0;",         "ZTR0;",
        "ZSE0;",      "RSN1;",         "ACA69735;",     "ACU69735;",     "CWT100000;",    "LDW0;",
        "LWT200000;", "SZA0;",         "SFA200000;",    "MRA0;",         "MRB0;",         "LIN1,0;",
        "LIM1,0;",    "LIN2,0;",       "LIM2,0;",       "FMD0;",         "ASF4;",         "TAS1;",
        "TAV0;",      "LIV1,0,0,0,0;", "LIV2,0,0,0,0;", "LIV3,0,0,0,0;", "LIV4,0,0,0,0;", "MFT0;",
        "EPT0;",      "RFT0;",         "TAD0;",         "CSN;",          "FUB0;",         "EDS0;",
        "EDP0;",      "ED10;",         "ED20;",         "EDC0;",         "PST0,\"\";",    "PST1,\"\";",
        "PST2,\"\";", "TMM0;",         "TME09,05;",     "TDT07,03,24;",  "ESC0,0;",       "ESC1,0;",
        "ESC2,0;",    "ESC3,0;",       "ESC4,0;",       "ESC5,0;",       "ESC6,0;",       "ESC7,0;",
        "ESC8,0;",    "ESC9,0;",       "PID0;",         "PES0;",         "PLB0;",         "PLE0;",
        "FIN1,0;",    "BFS1,0;",       "BFL1,0;",       "FIN2,0;",       "BFS2,0;",       "BFL2,0;",
        "TDL0;",      "SFU0;",         "MAL4;",
    };
    EXPECT_EQ(sentSince(from), expected);
    EXPECT_EQ(deviceError(), 0);
    // The device now holds the defaults: NOV 6000, and a clock set to 9 o'clock.
    EXPECT_EQ(device().parameters().get("NOV"), 6000);
    EXPECT_EQ(device().clock().now(clock.nowMs()).hour, 9);
    EXPECT_EQ(form.text("Status1"), "");
}

// Reading everything, writing it back unchanged and reading again changes nothing, in the device
// or in the mirror.
TEST_F(ParamWrite, RoundTripChangesNothing)
{
    // Edge values: switch 3 gets input 2, output 1, on -120 and a seven-digit off; FIN1 is 3 so
    // that TDL 17 is written; CWT and the LIN limits are set away from the defaults.
    device().parameters().switches[3] = {2, 1, -120, 9999999};
    device().parameters().set("FIN1", 3);
    device().parameters().set("TDL", 17);
    device().parameters().set("CWT", 99999);
    device().parameters().set("LIN1", 100);
    device().parameters().set("LIN2", 2000);
    device().parameters().set("EDP", 7);
    readAll();
    const sim::ParameterSet before = device().parameters();
    // Copy of the mirror before the write, compared whole with operator== afterwards.
    const ParamMirror mirror = c.par;

    c.par.ParamGroup = 0;
    // With group 0, every group is written and all of them are read back.
    WriteAndReadBack(c);

    const sim::ParameterSet& after = device().parameters();
    EXPECT_EQ(after.values, before.values);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after.switches[i].input, before.switches[i].input);
        EXPECT_EQ(after.switches[i].output, before.switches[i].output);
        EXPECT_EQ(after.switches[i].on, before.switches[i].on);
        EXPECT_EQ(after.switches[i].off, before.switches[i].off);
    }
    EXPECT_EQ(after.printerStrings, before.printerStrings);
    EXPECT_TRUE(c.par == mirror);
    EXPECT_EQ(c.par.parTDL, 17);
    // No dialog message means the write raised no warning.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(deviceError(), 0);
}

// While the Adjust sub-page is shown the device weighs with ACA in ACU's place; a store made there
// keeps the device's own ACU, and the page goes on with ACA afterwards.
TEST_F(ParamWrite, StoreOnTheAdjustSubPageKeepsTheDevicesOwnAcu)
{
    // ACA and ACU differ, so each step shows which of the two the device holds.
    device().parameters().set("ACA", 69812);
    device().parameters().set("ACU", 69735);
    readAll();
    form.setItemIndex("PageControlParameters1", AdjustSubPage);
    dispatch(c, "PageControlParameters1Change", "PageControlParameters1");
    // Showing the Adjust sub-page puts ACA's 69812 into the device's ACU.
    ASSERT_EQ(device().parameters().get("ACU"), 69812);

    const std::size_t from = port.writes().size();
    dispatch(c, "All_write_ZWParameter", "ButtonWriteAdjust");
    const Texts sent = sentSince(from);
    // TDD1; is inside the store triple; what comes before it is what gets stored.
    const auto store = std::find(sent.begin(), sent.end(), "TDD1;");
    ASSERT_NE(store, sent.end());
    // If ACU69735; is missing before the store, find returns the iterator at TDD1;, so the
    // comparison fails instead of reading past the end.
    EXPECT_EQ(*std::find(sent.begin(), store, "ACU69735;"), "ACU69735;");
    // After the store, ACU69812; is sent again, so the page goes on with ACA's value.
    EXPECT_NE(std::find(store, sent.end(), "ACU69812;"), sent.end());
    EXPECT_EQ(device().storedParameters().get("ACU"), 69735);
    EXPECT_EQ(device().parameters().get("ACU"), 69812);

    // Leaving the sub-page gives the own value back as before.
    form.setItemIndex("PageControlParameters1", 5);
    // Leaving the Adjust sub-page puts the device's own ACU back in both the device and the
    // mirror.
    dispatch(c, "PageControlParameters1Change", "PageControlParameters1");
    EXPECT_EQ(device().parameters().get("ACU"), 69735);
    EXPECT_EQ(c.par.parACU, 69735);
}

} // namespace
} // namespace zw
