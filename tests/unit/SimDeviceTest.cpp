/*
 * Tests the simulated device's command protocol: selection and broadcast, query answers, writes
 * read back by query, the error codes of refused commands, password unlocking, legal mode and its
 * change counter, store, restore and memory clear, commands that depend on the firmware, and
 * injected answer faults. Every test drives Device::receive through send, one char at a time.
 */
#include "sim/Device.h"

#include <gtest/gtest.h>

namespace zw::sim {
namespace {

// Feeds text to a device as cleanly received bytes and collects what it answers.
std::string send(Device& device, std::string_view text, std::int64_t nowMs = 0)
{
    // receive yields an exchange only when a command is complete; its answer, which may be empty,
    // is appended.
    std::string answers;
    for (char c : text)
        if (auto exchange = device.receive(c, false, nowMs)) answers += exchange->answer;
    return answers;
}

class SimDevice : public ::testing::Test {
protected:
    std::string ask(std::string_view text) { return send(device, text); }
    // S01 is not answered, while DPW and SPW each answer 0, so both must be accepted before the
    // writes that need the password.
    void selectAndUnlock() { ASSERT_EQ(ask("S01;DPW47193;SPW47193;"), "0\r\n0\r\n"); }
    std::string errorCode() { return ask("ERR?;"); }

    Device device;
};

TEST_F(SimDevice, AnswersOnlyAfterItsSelection)
{
    EXPECT_EQ(ask("IDN?;"), "");
    EXPECT_EQ(ask("S01;IDN?;"), "ZW3185,0012345,P73\r\n");
    // S02 deselects address 1, so the following ADR01 is not executed and the address stays 1.
    EXPECT_EQ(ask("S02;IDN?;ADR01;"), "");
    EXPECT_EQ(device.config().address, 1);
    // Lower case, and CR, LF and blanks between commands, as a terminal sends them.
    EXPECT_EQ(ask("\r\n s01; \r\nadr?;"), "01\r\n");
    EXPECT_EQ(ask(";"), "");
}

TEST_F(SimDevice, BroadcastExecutesWithoutAnswering)
{
    // Under s98 every command runs but none is answered, not even the query ADR?.
    EXPECT_EQ(ask("s98;BDR5,0;COF2;ADR?;"), "");
    EXPECT_EQ(device.config().baud, 38400);
    EXPECT_EQ(device.config().parity, Parity::None);
    EXPECT_EQ(device.parameters().get("COF"), 2);
    // BDR5,0 took the device to 38400 Bd without parity, and BDR? reports those codes back.
    EXPECT_EQ(ask("S01;BDR?;"), "5,0\r\n");
}

TEST_F(SimDevice, QueriesAnswerTheirTexts)
{
    ask("S01;");
    const std::pair<const char*, const char*> cases[] = {
        {"ADR?;", "01\r\n"},
        {"NOV?;", "3000\r\n"},
        {"LIV1?;", "2,0,1500,1400\r\n"},
        {"LIV3?;", "0,0,0,0\r\n"},
        {"PST0?;", "Weighing station 1\r\n"},
        {"PST2?;", "\r\n"},
        {"TME?;", "08,00\r\n"},
        {"TDT?;", "06,01,25\r\n"},
        {"BDR?;", "3,1\r\n"},
        {"COF?;", "4\r\n"},
        {"TCR?;", "3\r\n"},
        {"ED1?;", "13\r\n"},
    };
    for (auto [query, answer] : cases) EXPECT_EQ(ask(query), answer) << query;
}

TEST_F(SimDevice, TakesWritesAsTheProgramSendsThem)
{
    selectAndUnlock();
    struct Case {
        const char* write;
        const char* query;
        const char* value;
    };
    const Case cases[] = {
        {"LIV1,1,0,5000,4800;", "LIV1?;", "1,0,5000,4800"},
        {"LIV4,2,1,-20,-30;", "LIV4?;", "2,1,-20,-30"},
        {"TME14,5;", "TME?;", "14,05"},
        {"TME09,05;", "TME?;", "09,05"},
        {"TDT7,3,24;", "TDT?;", "07,03,24"},
        {"PST1,\"  two  blanks \";", "PST1?;", "  two  blanks "},
        {"PST0,\"\";", "PST0?;", ""},
        {"FIN1,3;", "FIN1?;", "3"},
        {"LIN2,100;", "LIN2?;", "100"},
        {"ESC9,255;", "ESC9?;", "255"},
        {"TDL7;", "TDL?;", "7"},
        {"ED15;", "ED1?;", "5"},
        {"LDW       0;", "LDW?;", "0"},
        {"LDW    -250;", "LDW?;", "-250"},
        {"NOV0;", "NOV?;", "0"},
        {"RSN50;", "RSN?;", "50"},
        {"ADR07;", "ADR?;", "07"},
        {"ESN\"7654321\";", "IDN?;", "ZW3185,7654321,P73"},
    };
    // Each accepted write answers 0, and its query then gives the value back normalized: TME14,5
    // reads as 14,05, and padded LDW values lose their blanks.
    for (const auto& c : cases) {
        EXPECT_EQ(ask(c.write), "0\r\n") << c.write;
        EXPECT_EQ(ask(c.query), std::string(c.value) + "\r\n") << c.write;
    }
    // Several commands in one transmission answer one by one.
    EXPECT_EQ(ask("SZA0;SFA200000;"), "0\r\n0\r\n");
}

TEST_F(SimDevice, RefusedCommandsReportTheirErrorOnce)
{
    struct Case {
        const char* command;
        bool unlocked;
        int error;
    };
    // In the unlocked group the code comes from the command itself: 18 for XYZ1 and TAR?, 17 for
    // values out of range, 20 for TCR5 and ERR0. Without the password, each change gives 19.
    const Case cases[] = {
        {"XYZ1;", true, 18},
        {"TAR?;", true, 18},
        {"NOV99;", true, 17},
        {"NOV100000;", true, 17},
        {"RSN3;", true, 17},
        {"FIN13;", true, 17},
        {"LIV1,3,0,1,1;", true, 17},
        {"TME24,0;", true, 17},
        {"TDT30,2,24;", true, 17},
        {"BDR6,0;", true, 17},
        {"ADR32;", true, 17},
        {"ESN\"12345678\";", true, 17},
        {"PST0,\"1234567890123456789012345678901\";", true, 17},
        {"TCR5;", true, 20},
        {"ERR0;", true, 20},
        {"NOV3000;", false, 19},
        {"LIV1,0,0,0,0;", false, 19},
        {"ESN\"1\";", false, 19},
        {"CLE60418;", false, 19},
        {"SQZ4,864;", false, 19},
        {"AOZ178;", false, 19},
        {"TME10,0;", false, 19},
    };
    for (const auto& c : cases) {
        // A fresh device for each case, so no earlier error or unlock carries over.
        device = Device();
        if (c.unlocked)
            selectAndUnlock();
        else
            ask("S01;");
        EXPECT_EQ(ask(c.command), "?\r\n") << c.command;
        EXPECT_EQ(errorCode(), std::to_string(c.error) + "\r\n") << c.command;
        // Reading ERR? clears it, so the second read answers 0.
        EXPECT_EQ(errorCode(), "0\r\n") << c.command;
    }
    EXPECT_EQ(device.parameters().get("NOV"), 3000);
}

TEST_F(SimDevice, PasswordPairUnlocksUntilRestart)
{
    ask("S01;");
    // SPW without a DPW before it is refused, and so is the write after it.
    EXPECT_EQ(ask("SPW47193;NOV2000;"), "?\r\n?\r\n");
    EXPECT_EQ(ask("DPW47193;SPW47193;NOV2000;"), "0\r\n0\r\n0\r\n");
    // A wrong DPW locks the device again; RES below restarts it deselected and locked.
    EXPECT_EQ(ask("DPW11111;NOV2500;"), "?\r\n?\r\n");
    EXPECT_EQ(errorCode(), "19\r\n");
    EXPECT_EQ(ask("DPW47193;SPW47193;RES;"), "0\r\n0\r\n0\r\n");
    EXPECT_FALSE(device.selected());
    EXPECT_EQ(ask("S01;NOV2500;"), "?\r\n");
    // The scale operations, the output format and the store need no password.
    std::string nineAccepted;
    for (int i = 0; i < 9; ++i) nineAccepted += "0\r\n";
    EXPECT_EQ(ask("COF2;TAR;TAS1;CDL;CSN;SHC;TDD1;ADR01;BDR3,1;"), nineAccepted);
}

TEST_F(SimDevice, LegalModeLocksAdjustmentAndCountsEveryChange)
{
    selectAndUnlock();
    EXPECT_EQ(ask("LFT1;"), "0\r\n");
    // LFT1 adds a calibration set: TCR and URD32766 both move to 4, and set 4 holds the new LFT
    // byte at offset 58.
    EXPECT_EQ(ask("TCR?;URD32766?;"), "4\r\n4\r\n");
    EXPECT_EQ(static_cast<unsigned char>(device.alibi().record(4)[58]), 1); // LFT byte of the new set
    for (const char* legal : {"NOV2000;", "LDW0;", "LIN1,5;", "SZA0;", "ACU98000;"}) {
        EXPECT_EQ(ask(legal), "?\r\n") << legal;
        EXPECT_EQ(errorCode(), "20\r\n") << legal;
    }
    // PRT3 is still taken, and a repeated LFT1 changes nothing, so TCR stays 4; leaving with LFT0
    // counts as a change (5) and lets NOV through again.
    EXPECT_EQ(ask("PRT3;LFT1;TCR?;"), "0\r\n0\r\n4\r\n");
    EXPECT_EQ(ask("LFT0;TCR?;NOV2000;"), "0\r\n5\r\n0\r\n");

    // With the counter at 65535, the top of 16 bits, a further mode change is refused with 22 and
    // leaves LFT and TCR as they were.
    device.parameters().set("TCR", 65535);
    EXPECT_EQ(ask("LFT2;"), "?\r\n");
    EXPECT_EQ(errorCode(), "22\r\n");
    EXPECT_EQ(ask("LFT?;TCR?;"), "0\r\n65535\r\n");
}

TEST_F(SimDevice, StoreRestoreAndMemoryClear)
{
    selectAndUnlock();
    // TDD1 stores NOV 2000, and TDD0 brings the stored value back over 5000.
    ask("NOV2000;TDD1;NOV5000;TDD0;");
    EXPECT_EQ(ask("NOV?;"), "2000\r\n");
    ask("NOV5000;LFT1;RES;S01;");
    EXPECT_EQ(ask("NOV?;LFT?;TCR?;"), "2000\r\n1\r\n4\r\n"); // the legal counter and mode are not rolled back

    selectAndUnlock();
    ask("LFT0;SFA190000;SQZ4,864;");
    EXPECT_EQ(device.storedParameters().get("SFA"), 190000);
    EXPECT_EQ(device.alibi().record(0).substr(6, 4),
              std::string("\x30\xE6\x02\x00", 4)); // SFA 190000 in set 0

    // CLE60418 starts a memory clear during which the device answers nothing; at MemoryClearTimeMs
    // it answers again with factory SFA, TCR kept at 5, no print records and PID 0, and it is
    // locked.
    EXPECT_EQ(ask("CLE60418;SFA?;"), "");
    EXPECT_EQ(send(device, "SFA?;", MemoryClearTimeMs - 1), "");
    EXPECT_EQ(send(device, "SFA?;TCR?;URD32767?;PID?;", MemoryClearTimeMs), "200000\r\n5\r\n0\r\n0\r\n");
    EXPECT_FALSE(device.unlocked());
}

TEST(SimDeviceVersion, ExternalDisplayProtocolsFollowTheFirmware)
{
    for (auto [idn, accepted] :
         {std::pair{"ZW3185,0012345,P73", true}, std::pair{"ZW3185,0012345,P72", false}}) {
        DeviceConfig config;
        config.idn = idn;
        // Only firmware P73 takes EDP7; both versions take EDP5.
        Device device(config);
        send(device, "S01;DPW47193;SPW47193;");
        EXPECT_EQ(send(device, "EDP7;"), accepted ? "0\r\n" : "?\r\n") << idn;
        EXPECT_EQ(send(device, "EDP5;"), "0\r\n") << idn;
    }
}

TEST_F(SimDevice, InjectedFaultsChangeOnlyAnswers)
{
    ask("S01;");
    device.faults().answer = AnswerFault::Silence;
    EXPECT_EQ(ask("ADR?;"), "");
    device.faults().answer = AnswerFault::Corrupt;
    // Corrupt changes the answer's digits but keeps its frame; Garbage sends bytes with no CR.
    EXPECT_EQ(ask("ADR?;"), "11\r\n");
    device.faults().answer = AnswerFault::Garbage;
    std::string garbage = ask("ADR?;");
    EXPECT_FALSE(garbage.empty());
    EXPECT_EQ(garbage.find('\r'), std::string::npos);
    device.faults().answer = AnswerFault::None;
    device.faults().forcedError = 131;
    // A forced error stays; reading it does not clear it.
    EXPECT_EQ(ask("ERR?;ERR?;"), "131\r\n131\r\n");
}

} // namespace
} // namespace zw::sim
