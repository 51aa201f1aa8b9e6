/*
 * Tests for Transport, the layer that frames commands, sends them on the port and reads the
 * answers, run against LinkFixture's scripted port, status line, dialogs and clock. Each test sets
 * fields of the shared link state (active flag, baud rate, error count, device address), calls
 * transport methods on com, and then checks several results: the bytes the port recorded, the time
 * timed() measured, the status text and dialogs shown, and how the error count and active flag
 * moved. The write cases cover framing and wait budgets. The read cases cover answer parsing,
 * stray line feeds, binary alibi records, time-outs, refused writes and the point at which the
 * link is ended.
 */
#include "unit/LinkFixture.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

struct TransportFixture : test::LinkFixture {
    // Every transport call on an inactive link does nothing and returns a neutral value, as
    // InactiveLinkSendsNothingAndAnswersNeutrally shows, so the fixture starts with the link
    // active.
    TransportFixture() { link.CommActive = true; }
};

// One parameterised write: the baud rate to set, the call to make, the exact bytes the port must
// receive, and the total milliseconds the call must take.
struct WriteCase {
    const char* name;
    int baud;
    std::function<int(Transport&)> op;
    const char* sent;
    std::int64_t waited;
};

// GoogleTest prints a parameter through this when a case fails; only the name is printed because
// the std::function member has no printable form.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriteFraming : public TransportFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteFraming, SendsExactBytesAndWaitsItsBudget)
{
    // Text writes have no 5 ms lead but come out 3 ms above the value-write base, scaled alike:
    // "SQZ4,864;" is 9 characters, 40 + 3 = 43 at 9600 Bd. Short writes take 2 ms per character
    // plus 2, and for "TAR;" that holds even at 1200 Bd.
    const WriteCase& c = GetParam();
    link.BaudRate = c.baud;
    int result = 0;
    // The cases fit a base of 22 ms plus 2 ms per sent character at 9600 Bd, scaled by 9600 over
    // the rate. "COF2;" is 5 characters, so 22 + 10 = 32 ms, and 32 × 8 = 256 at 1200 Bd; "NOV-5;"
    // is 6 characters, 34 × 4 at 2400. The unlisted rate 14400 gets the 9600 budget. Some commands
    // add extras: TDD 2500, LIV 100, PST and IDN 250.
    EXPECT_EQ(timed([&] { result = c.op(com); }), c.waited);
    // Every write in the table succeeds, which the transport reports as 1, and success leaves the
    // status line empty again.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(port.sentText(), c.sent);
    EXPECT_EQ(status.current(), "");
}

// Value writes wait 5 ms first, short writes 10 ms; the rest is the base wait plus extras.
INSTANTIATE_TEST_SUITE_P(
    Transport, WriteFraming,
    ::testing::Values(
        WriteCase{"Cof9600", 9600, [](Transport& t) { return t.WriteCmdValue(1, "COF", 2); }, "COF2;",
                  5 + 32},
        WriteCase{"Cof1200", 1200, [](Transport& t) { return t.WriteCmdValue(1, "COF", 2); }, "COF2;",
                  5 + 256},
        WriteCase{"TenChars9600", 9600, [](Transport& t) { return t.WriteCmdValue(1, "NOV", 123456); },
                  "NOV123456;", 5 + 42},
        WriteCase{"TenChars1200", 1200, [](Transport& t) { return t.WriteCmdValue(1, "NOV", 123456); },
                  "NOV123456;", 5 + 336},
        WriteCase{"Negative2400", 2400, [](Transport& t) { return t.WriteCmdValue(1, "NOV", -5); }, "NOV-5;",
                  5 + (7 * 2 + 20) * 4},
        WriteCase{"UnknownRateCountsAsFast", 14400, [](Transport& t) { return t.WriteCmdValue(1, "MAL", 4); },
                  "MAL4;", 5 + 32},
        WriteCase{"StoreWaits", 9600, [](Transport& t) { return t.WriteCmdValue(1, "TDD", 1); }, "TDD1;",
                  5 + 32 + 2500},
        WriteCase{"SetpointWaits", 9600,
                  [](Transport& t) { return t.WriteCmdValue(1, "LIV1,1,0,5000,", 4800); },
                  "LIV1,1,0,5000,4800;", 5 + 60 + 100},
        WriteCase{"TextFactoryStore", 9600, [](Transport& t) { return t.WriteCmdText(1, "SQZ4,864"); },
                  "SQZ4,864;", 43},
        WriteCase{"TextPrinterString", 4800, [](Transport& t) { return t.WriteCmdText(1, "PST0,\"ab\""); },
                  "PST0,\"ab\";", 45 * 2 + 250},
        WriteCase{"TextIdentification", 9600, [](Transport& t) { return t.WriteCmdText(1, "IDN\"x\""); },
                  "IDN\"x\";", 39 + 250},
        WriteCase{"TextStore", 9600, [](Transport& t) { return t.WriteCmdText(1, "TDD"); }, "TDD;",
                  33 + 2500},
        WriteCase{"ShortTareAnyRate", 1200, [](Transport& t) { return t.WriteCmdShort(1, "TAR"); }, "TAR;",
                  10 + 10},
        WriteCase{"ShortPassword", 9600, [](Transport& t) { return t.WriteCmdShort(1, "DPW47193"); },
                  "DPW47193;", 10 + 20 + 100},
        WriteCase{"ShortStore", 9600, [](Transport& t) { return t.WriteCmdShort(1, "TDD1"); }, "TDD1;",
                  10 + 12 + 2500},
        WriteCase{"ShortFactoryStore", 9600, [](Transport& t) { return t.WriteCmdShort(1, "SQZ4,864"); },
                  "SQZ4,864;", 10 + 20 + 2500}),
    [](const auto& info) { return info.param.name; });

TEST_F(TransportFixture, WritesShowWhatTheyWrite)
{
    // The status line names the command but not the value; value and text writes put a comma
    // before it, short writes do not.
    com.WriteCmdValue(1, "NOV", 3000);
    com.WriteCmdText(1, "CSN");
    com.WriteCmdShort(1, "TAR");
    EXPECT_TRUE(status.showed("  writing  ,NOV"));
    EXPECT_TRUE(status.showed("  writing  ,CSN"));
    EXPECT_TRUE(status.showed("  writing  TAR"));
}

TEST_F(TransportFixture, SelectionPrefixByAddressAndRate)
{
    struct Case {
        int adr, baud;
        const char* text;
        std::int64_t wait;
    };
    // Each selection is one "Snn;" message with a two-digit address, and address 40 goes out as
    // S98. The wait grows as the rate falls: 20 ms at 9600, 30 at 2400, 50 at 1200.
    for (const Case& c :
         {Case{7, 9600, "S07;", 20}, Case{23, 2400, "S23;", 30}, Case{40, 1200, "S98;", 50}}) {
        link.BaudRate = c.baud;
        const auto before = port.sent().size();
        EXPECT_EQ(timed([&] { com.SelectAddress(c.adr); }), c.wait) << c.text;
        // ASSERT so that back() is only read when exactly one message was added.
        ASSERT_EQ(port.sent().size(), before + 1);
        EXPECT_EQ(port.sent().back().text, c.text);
    }
}

TEST_F(TransportFixture, InactiveLinkSendsNothingAndAnswersNeutrally)
{
    link.CommActive = false;
    // An answer is queued so that the neutral results cannot come from a time-out or a parse
    // failure; they must come from the inactive check, before anything is sent.
    port.answerQueries("123\r\n");
    EXPECT_EQ(com.WriteCmdValue(1, "COF", 2), 0);
    EXPECT_EQ(com.WriteCmdText(1, "CSN"), 0);
    EXPECT_EQ(com.WriteCmdShort(1, "TAR"), 0);
    EXPECT_EQ(com.ReadCmdValue(1, "NOV?"), 0);
    EXPECT_EQ(com.ReadCmdText(1, "LIV1?"), "");
    EXPECT_EQ(com.ReadIdn(1), -1);
    com.SelectAddress(1);
    com.StoreToDevice(1);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TransportFixture, IntegerAnswers)
{
    struct Case {
        const char* answer;
        int value;
        int errorsAfter;
    };
    for (const Case& c : {Case{"123\r\n", 123, 0}, Case{"-5\r\n", -5, 0}, Case{"?\r\n", 0, 1},
                          Case{"12a\r\n", 0, 1}, Case{"+7\r", 7, 0}}) {
        // Reset per case so each answer is counted alone: "?" and "12a" add one error each and
        // read as 0, while a leading sign and a CR without LF are accepted.
        link.CommErrorCount = 0;
        port.answerQueries(c.answer);
        EXPECT_EQ(com.ReadCmdValue(1, "NOV?"), c.value) << c.answer;
        EXPECT_EQ(link.CommErrorCount, c.errorsAfter) << c.answer;
        EXPECT_TRUE(link.CommActive);
    }
    // The last answer in the loop was good, so the status line, which showed the query, is cleared
    // again.
    EXPECT_EQ(port.sent().back().text, "NOV?;");
    EXPECT_TRUE(status.showed("  reading ,NOV?"));
    EXPECT_EQ(status.current(), "");
}

// At 1200 Bd the LF after an answer's CR arrives after the next read has purged the line; the
// next answer must not start with it, neither a text nor a binary alibi record.
TEST_F(TransportFixture, LateLineFeedOfThePreviousAnswerIsPassedOver)
{
    link.BaudRate = 1200;
    // This answer ends with CR only; its LF arrives 9 ms later, after the next read has begun, and
    // must be dropped rather than read as the start of 42.
    port.answerQueries("7\r");
    EXPECT_EQ(com.ReadCmdValue(1, "NOV?"), 7);
    port.arriveAt(clock.nowMs() + 9, "\n");
    port.answerQueries("42\r\n", 40);
    EXPECT_EQ(com.ReadCmdValue(1, "DPT?"), 42);

    std::string record(72, '\x01');
    record[0] = '\n'; // a record may itself begin with the LF byte
    // The record is asked for twice. After the second read, RxIndex 72 with '\n' then 0x01 in the
    // buffer shows that the late LF was dropped once and the record's own leading LF was kept.
    port.answerQueries(record + "\r", 40);
    com.ReadCmdText(1, "URD3?");
    port.arriveAt(clock.nowMs() + 9, "\n");
    com.ReadCmdText(1, "URD4?");
    EXPECT_EQ(link.RxIndex, 72);
    EXPECT_EQ(link.UrdBuffer[0], '\n');
    EXPECT_EQ(link.UrdBuffer[1], 0x01);
}

// A device that ends its answers with CR alone leaves no LF to pass over: once one character time
// has gone by, the next answer is taken whole, even one that begins with the LF byte.
TEST_F(TransportFixture, CarriageReturnAloneLeavesTheNextAnswerWhole)
{
    std::string record(72, '\x01');
    record[0] = '\n';
    // No LF ever follows the CR here, so at either rate the transport must not drop the record's
    // first byte.
    for (int baud : {1200, 9600}) {
        link.BaudRate = baud;
        port.answerQueries("7\r");
        EXPECT_EQ(com.ReadCmdValue(1, "NOV?"), 7);
        port.answerQueries(record + "\r", 40);
        com.ReadCmdText(1, "URD4?");
        EXPECT_EQ(link.UrdBuffer[0], '\n') << baud;
        EXPECT_EQ(link.UrdBuffer[1], 0x01) << baud;
    }
}

TEST_F(TransportFixture, FifthBadAnswerInARowEndsTheLink)
{
    port.answerQueries("?\r\n");
    // The same bad answer is given to every query; four in a row leave the link up, and the fifth
    // ends it with the status line asking for a new selection.
    for (int i = 0; i < 4; ++i) com.ReadCmdValue(1, "NOV?");
    EXPECT_TRUE(link.CommActive);
    com.ReadCmdValue(1, "NOV?");
    EXPECT_FALSE(link.CommActive);
    EXPECT_EQ(status.current(), "  abort communication --> SELECT");
}

// A write the port refuses did not happen: it is not reported as sent, the link ends with a word
// in the status line, and no read waits out its time-out for an answer to a query never sent.
TEST_F(TransportFixture, RefusedWriteEndsTheLinkAndIsNotReportedAsSent)
{
    struct Operation {
        const char* name;
        std::function<bool(Transport&)> refused;
        int readFailures; // a read counts its missing answer
    };
    // Each entry calls one method and tells whether its result is that method's failure value: 0
    // for writes, false for ReadValue, an empty string for text reads, -1 for ReadIdn.
    const Operation operations[] = {
        {"value write", [](Transport& t) { return t.WriteCmdValue(1, "COF", 4) == 0; }, 0},
        {"text write", [](Transport& t) { return t.WriteCmdText(1, "CSN") == 0; }, 0},
        {"short write", [](Transport& t) { return t.WriteCmdShort(1, "TAR") == 0; }, 0},
        {"own format", [](Transport& t) { return t.WriteOwnFormat(1) == 0; }, 0},
        {"value read", [](Transport& t) { return !t.ReadValue(1, "NOV?"); }, 1},
        {"text read", [](Transport& t) { return t.ReadCmdText(1, "TME?").empty(); }, 1},
        {"identification", [](Transport& t) { return t.ReadIdn(1) == -1; }, 1},
    };
    port.answerQueries("123\r\n");
    port.refuseWrites();
    link.SavedCOF = 4;
    // The link is made active again each round because each refusal ends it. An inactive link
    // returns the same failure values without touching the port, so without this reset the check
    // would pass without exercising the refusal.
    for (const auto& [name, refused, readFailures] : operations) {
        link.CommActive = true;
        meas.MeasRequestPending = true;
        link.ReadFailures = 0;
        EXPECT_LT(timed([&] { EXPECT_TRUE(refused(com)) << name; }), 100) << name;
        EXPECT_FALSE(link.CommActive) << name;
        EXPECT_FALSE(meas.MeasRequestPending) << name;
        EXPECT_EQ(status.current(), WriteFailedText) << name;
        EXPECT_EQ(link.ReadFailures, readFailures) << name;
    }
    // A refused write is reported in the status line only, never as a dialog.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TransportFixture, TimeoutIsReportedAndCountedTwice)
{
    // No answer is queued, so the read times out: the dialog shows 2401 ms and the error count
    // rises by two from zero.
    link.DeviceAddress = 3;
    EXPECT_EQ(com.ReadCmdValue(1, "NOV?"), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], " time out time =  2401 ms");
    EXPECT_EQ(link.CommErrorCount, 2);
    EXPECT_TRUE(link.CommActive);

    // The second time-out in a row ends the link with the abort state, shown after the read.
    EXPECT_EQ(com.ReadCmdValue(1, "NOV?"), 0);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_FALSE(link.CommActive);
    EXPECT_EQ(status.current(), "  abort communication --> SELECT");
}

TEST_F(TransportFixture, TimeoutPastTheLimitBreaksAndReselects)
{
    link.DeviceAddress = 3;
    // With three errors already counted, the time-out breaks the link instead. A dialog says so,
    // the device at DeviceAddress 3 is selected again with "S03;", the pending measurement request
    // is dropped, and ReadIdn returns 0 rather than the -1 it gives for a bad answer.
    link.CommErrorCount = 3;
    meas.MeasRequestPending = true;
    EXPECT_EQ(com.ReadIdn(3), 0);
    EXPECT_EQ(dialogs.messages.back(), "break communication, --> SELECT");
    EXPECT_EQ(port.sent().back().text, "S03;");
    EXPECT_FALSE(link.CommActive);
    EXPECT_FALSE(meas.MeasRequestPending);
}

TEST_F(TransportFixture, BroadcastAddressesTimeOutSilently)
{
    // A time-out on addresses 98 and 99 adds one error instead of two and shows no dialog.
    for (int adr : {98, 99}) {
        link.CommErrorCount = 0;
        EXPECT_EQ(com.ReadCmdValue(adr, "ADR?"), 0);
        EXPECT_EQ(link.CommErrorCount, 1);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TransportFixture, IdentificationRead)
{
    port.answerQueries("ZW3185,0012345,P73\r\n");
    // A good answer is stored in IdnText without its CR LF and gives 1; a "?" answer gives -1,
    // clears IdnText and counts one error.
    EXPECT_EQ(com.ReadIdn(1), 1);
    EXPECT_EQ(idn.IdnText, "ZW3185,0012345,P73");
    EXPECT_EQ(port.sentText(), "IDN?;");

    port.answerQueries("?\r\n");
    EXPECT_EQ(com.ReadIdn(1), -1);
    EXPECT_EQ(idn.IdnText, "");
    EXPECT_EQ(link.CommErrorCount, 1);
}

TEST_F(TransportFixture, TextAnswersEndAtCarriageReturn)
{
    port.answerQueries("1,0,5000,4800\r\n");
    EXPECT_EQ(com.ReadCmdText(1, "LIV1?"), "1,0,5000,4800");
    // Text reads show "  reading  " with two blanks and no comma, unlike value reads.
    EXPECT_TRUE(status.showed("  reading  LIV1?"));
    // The status line keeps the query after a good text answer.
    EXPECT_EQ(status.current(), "  reading  LIV1?");
}

TEST_F(TransportFixture, TextTimeoutsEndTheLinkAtTheFourthError)
{
    // Starting from one error, the first time-out brings the count to three and the link stays up;
    // the second ends it.
    link.CommErrorCount = 1;
    EXPECT_EQ(com.ReadCmdText(1, "TME?"), "");
    EXPECT_EQ(link.CommErrorCount, 3); // one in the time-out check, one in the read
    EXPECT_TRUE(link.CommActive);
    EXPECT_EQ(com.ReadCmdText(1, "TME?"), "");
    EXPECT_FALSE(link.CommActive);
}

TEST_F(TransportFixture, AlibiRecordsAreReadByLength)
{
    // A calibration set is 72 bytes, a print record 17; carriage returns inside them are data.
    std::string calibration(72, '\r');
    // The query number picks the record length: URD5 reads 72 bytes, URD40 reads 17. The record
    // goes to UrdBuffer with its length in RxIndex, the returned text is empty, and a good record
    // resets the error count to zero.
    calibration[0] = 0x11;
    port.answerQueries(calibration + "\r\n");
    link.CommErrorCount = 2;
    EXPECT_EQ(com.ReadCmdText(1, "URD5?"), "");
    EXPECT_EQ(link.CommErrorCount, 0);
    // Only the CR LF after 72 bytes ends the set; the carriage returns filling it are kept.
    EXPECT_EQ(link.RxIndex, 72);
    EXPECT_EQ(link.UrdBuffer[0], 0x11);
    EXPECT_EQ(link.UrdBuffer[71], '\r');

    std::string print(17, '\x7f');
    print[16] = 0x42;
    port.answerQueries(print + "\r\n");
    EXPECT_EQ(com.ReadCmdText(1, "URD40?"), "");
    EXPECT_EQ(link.RxIndex, 17);
    EXPECT_EQ(link.UrdBuffer[16], 0x42);
}

TEST_F(TransportFixture, StoreSequences)
{
    link.SavedCOF = 4;
    // The store writes COF with SavedCOF, then TDD1 with its own 2500 ms, waits another 2500,
    // writes COF2 and pauses 200 ms: 37 + 2537 + 2500 + 37 + 200 = 5311 ms.
    EXPECT_EQ(timed([&] { com.StoreToDevice(1); }), (5 + 32) + (5 + 32 + 2500) + 2500 + (5 + 32) + 200);
    EXPECT_EQ(port.sentText(), "COF4;TDD1;COF2;");

    port.Purge();
    const auto before = port.sent().size();
    com.StoreToDeviceFactory(1);
    std::string factory;
    // Only the factory sequence's messages are joined; it puts SQZ4,864 where the plain store puts
    // TDD1, between the same COF writes.
    for (auto i = before; i < port.sent().size(); ++i) factory += port.sent()[i].text;
    EXPECT_EQ(factory, "COF4;SQZ4,864;COF2;");
}

TEST_F(TransportFixture, ClearingEmptiesTheBuffers)
{
    link.RxIndex = 5;
    link.MeasIndex = 7;
    link.RxBuffer[3] = 'x';
    link.MeasBuffer[150] = 9;
    const int purges = port.purges();
    // The port is purged once, and both indexes and the contents of the receive and measurement
    // buffers are zeroed, not just the indexes.
    com.ClearComBuffers();
    EXPECT_EQ(port.purges(), purges + 1);
    EXPECT_EQ(link.RxIndex, 0);
    EXPECT_EQ(link.MeasIndex, 0);
    EXPECT_EQ(link.RxBuffer[3], 0);
    EXPECT_EQ(link.MeasBuffer[150], 0);
}

TEST_F(TransportFixture, ClosingPauses)
{
    // Closing takes 300 ms and leaves the port inactive.
    EXPECT_EQ(timed([&] { com.ClosePort(); }), 300);
    EXPECT_FALSE(port.Active());
}

} // namespace
} // namespace zw
