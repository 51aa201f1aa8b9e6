/*
 * Tests of PollMeasValue and ShowMeasValue against a simulated port and clock. The fixtures
 * schedule the device's bytes for a later time. A poll with no request open sends "MSV?;"; later
 * polls read what has arrived by then. An answer is five bytes: a signed 24-bit value with its
 * high byte first, a status byte, then CR. The poll tests cover decoding, partial and oversized
 * input, the 1500 ms wait that each new batch restarts, and the "S01;" sent when the wait runs
 * out. The display tests add a responder that answers each request after 10 ms, then check the
 * form's texts, the trend samples and the error read-out.
 */
#include "measure/MeasDisplay.h"
#include "measure/MeasuredValue.h"
#include "measure/ShowMeasValue.h"
#include "unit/ContextFixture.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Builds one answer. The char casts keep bytes above 0x7F as the same bit patterns, so 0xFF still
// arrives as 0xFF.
std::string answer(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char status)
{
    return {char(b0), char(b1), char(b2), char(status), '\r'};
}

// A link to device 1 at 9600 Bd with the poll switched on; the test schedules the device's bytes.
struct PollFixture : test::ContextFixture {
    // The first request, the link and the poll all depend on these settings. With CommActive or
    // MeasPolling off, the poll sends nothing, as NothingGoesOutWithoutLinkOrPolling shows.
    PollFixture()
    {
        port.Open({});
        c.link.CommActive = true;
        c.link.DeviceAddress = 1;
        c.meas.MeasPolling = true;
    }
    // The return value is the decoded value when a whole answer was taken, and otherwise the
    // MeasValue already held.
    int poll() { return PollMeasValue(c); }
    // Sends the request and lets the bytes arrive after ms.
    void request(const std::string& bytes, std::int64_t ms = 12)
    {
        // The poll goes first so the request is out at the current time. The bytes are then timed
        // from that moment.
        poll();
        port.arriveAt(clock.nowMs() + ms, bytes);
    }
    // Advances only the simulated clock; bytes scheduled up to the new time become readable.
    void after(std::int64_t ms) { clock.delay(ms); }
};

struct DecodeCase {
    std::string bytes;
    int value;
    int status;
};

class MeasDecode : public PollFixture, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(MeasDecode, TakesValueAndStatusFromACompleteAnswer)
{
    const DecodeCase& t = GetParam();
    // These are nonzero beforehand so the test can see that a complete answer resets both counters
    // to 0.
    c.link.CommErrorCount = 2;
    c.meas.MeasCycle = 7;
    request(t.bytes);
    // Waits the same 12 ms as request's default delay, so the whole answer is on the port when
    // poll runs.
    after(12);
    EXPECT_EQ(poll(), t.value);
    EXPECT_EQ(c.meas.MeasStatus, t.status);
    EXPECT_TRUE(c.meas.MeasNewValue);
    EXPECT_FALSE(c.meas.MeasRequestPending);
    EXPECT_EQ(c.link.CommErrorCount, 0);
    EXPECT_EQ(c.meas.MeasCycle, 0);
    // Only one request goes out; the second poll reads the answer instead of sending again.
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"MSV?;"}));
}

// Worked values: 0x003039 is 12345, 0xFFFFFF sign-extends to -1, 0x800000 is the lowest 24-bit
// value and 0x7FFFFF the highest.
INSTANTIATE_TEST_SUITE_P(Answers, MeasDecode,
                         ::testing::Values(DecodeCase{answer(0x00, 0x30, 0x39, 0x08), 12345, 0x08},
                                           DecodeCase{answer(0xFF, 0xFF, 0xFF, 0x00), -1, 0x00},
                                           DecodeCase{answer(0x80, 0x00, 0x00, 0x8C), -8388608, 0x8C},
                                           DecodeCase{answer(0x7F, 0xFF, 0xFF, 0x0D), 8388607, 0x0D}));

// Four bytes land at 12 ms and the CR at 20 ms. The poll at 12 ms leaves the four bytes unread;
// the poll at 22 ms decodes 0x00002A as 42.
TEST_F(PollFixture, FourBytesWaitForTheFifth)
{
    const std::string bytes = answer(0x00, 0x00, 0x2A, 0x08);
    request(bytes.substr(0, 4));
    port.arriveAt(clock.nowMs() + 20, bytes.substr(4));
    after(12);
    poll();
    EXPECT_FALSE(c.meas.MeasNewValue);
    EXPECT_EQ(port.ReadBufUsed(), 4); // left on the port for the next look
    after(10);
    EXPECT_EQ(poll(), 42);
    EXPECT_TRUE(c.meas.MeasNewValue);
}

// Ten bytes (two answers back to back) never count as one answer, so MeasValue keeps its preset 7.
// The request stays open through 1500 ms and is dropped at 1501 ms, when "S01;" goes out. The next
// poll sends a fresh "MSV?;".
TEST_F(PollFixture, TooManyBytesAreNeverAnAnswerAndTheRequestIsGivenUp)
{
    c.meas.MeasValue = 7;
    request(answer(0, 0, 1, 8) + answer(0, 0, 2, 8));
    const std::int64_t sent = clock.nowMs();
    after(1500);
    EXPECT_EQ(poll(), 7);
    EXPECT_TRUE(c.meas.MeasRequestPending);

    after(1);
    EXPECT_EQ(poll(), 7);
    EXPECT_FALSE(c.meas.MeasRequestPending);
    EXPECT_FALSE(c.meas.MeasNewValue);
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"MSV?;", "S01;"}));
    EXPECT_EQ(clock.nowMs() - sent, 1501 + 20 + 250); // selection wait, then the pause
    poll();
    EXPECT_EQ(sentTexts().back(), "MSV?;");
}

// Each batch of bytes restarts the 1500 ms wait. The request is still open 1499 ms after the
// second batch, well past 1500 ms from the first, and ends 2 ms later.
TEST_F(PollFixture, GarbledAnswersRestartTheWaitUntilSilenceEndsIt)
{
    request("abcde");
    after(1000);
    poll();
    port.arriveAt(clock.nowMs() + 1000, "fghij");
    after(1000);
    poll(); // the second batch restarts the 1500 ms
    after(1499);
    poll();
    EXPECT_TRUE(c.meas.MeasRequestPending);
    after(2);
    poll();
    EXPECT_FALSE(c.meas.MeasRequestPending);
    EXPECT_EQ(sentTexts().back(), "S01;");
}

// Forty batches of eight bytes, 100 ms apart, must each be drained without MeasIndex passing
// MeasSize. Each batch also restarts the wait, so only 1501 ms of silence ends the request.
TEST_F(PollFixture, RunsOfGarbageStopAtTheEndOfTheBuffer)
{
    request("");
    for (int batch = 0; batch < 40; ++batch) {
        port.arriveAt(clock.nowMs() + 1, "12345678");
        after(100);
        poll();
        ASSERT_LE(c.link.MeasIndex, LinkState::MeasSize);
        EXPECT_EQ(port.ReadBufUsed(), 0) << "batch " << batch;
    }
    EXPECT_TRUE(c.meas.MeasRequestPending);
    after(1501);
    poll();
    EXPECT_FALSE(c.meas.MeasRequestPending);
}

TEST_F(PollFixture, PassesOverTheLineFeedOfAnEarlierAnswer)
{
    // At 1200 Bd the LF after a text answer's CR is still on the line when the request goes out.
    c.link.BaudRate = 1200;
    c.link.LineEndPending = true;
    c.link.LineEndAtMs = clock.nowMs();
    const std::string bytes = answer(0x00, 0x01, 0x00, 0x08);
    // The LF comes 9 ms after the request and the four value bytes 40 ms after. At 45 ms the port
    // holds LF plus four bytes, which must not be taken as an answer. At 55 ms 0x000100 decodes as
    // 256 and the pending line end is cleared.
    request("\n", 9);
    port.arriveAt(clock.nowMs() + 40, bytes.substr(0, 4));
    port.arriveAt(clock.nowMs() + 50, bytes.substr(4));
    after(45);
    poll(); // LF and four bytes: not yet one answer
    EXPECT_FALSE(c.meas.MeasNewValue);
    after(10);
    EXPECT_EQ(poll(), 256);
    EXPECT_TRUE(c.meas.MeasNewValue);
    EXPECT_FALSE(c.link.LineEndPending);
}

TEST_F(PollFixture, NoLineFeedToWaitForAfterAnAnswerEndingInCarriageReturnAlone)
{
    // No LF follows here. At both rates a pending line end must not hold up an answer that arrives
    // 60 ms later; the value has to appear within 100 one-millisecond ticks.
    for (int baud : {1200, 9600}) {
        c.link.BaudRate = baud;
        c.link.LineEndPending = true;
        c.link.LineEndAtMs = clock.nowMs();
        request(answer(0x00, 0x01, 0x00, 0x08), 60);
        int value = 0;
        for (int tick = 0; tick < 100 && !c.meas.MeasNewValue; ++tick) {
            after(1); // the poll timer's ticks
            value = poll();
        }
        EXPECT_TRUE(c.meas.MeasNewValue) << baud;
        EXPECT_EQ(value, 256) << baud;
    }
}

// The answer lands exactly when the 1500 ms wait has already run out. A whole answer on the port
// is still taken, and no "S01;" goes out.
TEST_F(PollFixture, AnAnswerLateButWholeIsStillTaken)
{
    request(answer(0, 0, 9, 8), 1600);
    after(1600);
    EXPECT_EQ(poll(), 9);
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"MSV?;"}));
}

// With either switch off, the poll returns the held value and writes nothing to the port.
TEST_F(PollFixture, NothingGoesOutWithoutLinkOrPolling)
{
    c.meas.MeasValue = 5;
    c.link.CommActive = false;
    EXPECT_EQ(poll(), 5);
    c.link.CommActive = true;
    c.meas.MeasPolling = false;
    EXPECT_EQ(poll(), 5);
    EXPECT_TRUE(sentTexts().empty());
}

// The display on top of the poll: the device answers "MSV?;" with `reply` and "ERR?;" with `err`.
struct DisplayFixture : PollFixture {
    std::string reply = answer(0x00, 0x30, 0x39, 0x08);
    std::string err = "0\r\n";

    DisplayFixture()
    {
        // The responder sends each reply 10 ms after its request; any other text gets no answer.
        port.setResponder([this](const std::string& w) -> std::pair<std::string, std::int64_t> {
            if (w == "MSV?;") return {reply, 10};
            if (w == "ERR?;") return {err, 10};
            return {"", 0};
        });
        // The expectations below rely on these settings: with them, a raw 12345 shows as 123.45
        // and the unit as "kg  ".
        c.par.parNOV = 3000;
        c.par.parDPT = 2;
        c.par.parENU = 2;
        c.page.ActivePage = MeasurePage;
    }
    // One request and its answer shown.
    void show(const std::string& bytes)
    {
        // The first call sends "MSV?;". After the 10 ms reply delay, the second call reads and
        // shows the answer.
        reply = bytes;
        ShowMeasValue(c);
        after(10);
        ShowMeasValue(c);
        ASSERT_TRUE(c.meas.MeasNewValue);
    }
};

// The first value sets both maximum and minimum, so their difference shows as 0.00.
TEST_F(DisplayFixture, ShowsValueUnitStatusAndFirstMaximumAndMinimum)
{
    show(answer(0x00, 0x30, 0x39, 0x08));
    EXPECT_EQ(form.text("AnzMeas1"), "    123.45 ");
    EXPECT_EQ(c.meas.MeasValueText, "  123.45");
    EXPECT_EQ(form.text("AnzUnit1"), "kg  ");
    EXPECT_EQ(form.text("LStatus1"), "Status: ");
    EXPECT_EQ(form.text("AnzMax1"), "123.45");
    EXPECT_EQ(form.text("AnzMin1"), "123.45");
    EXPECT_EQ(form.text("AnzMAXMIN1"), " 0.00");
    EXPECT_EQ(form.text("LBewM"), "\\");
    EXPECT_EQ(form.text("LBew2"), "\\");
}

// Raw 100 shows as 1.00 and raw 50 as 0.50. Status 0x0C is gross and 0x08 net. The NET marker
// appears only on the second net value. Maximum 1.00 minus minimum 0.50 gives the 0.50 difference.
TEST_F(DisplayFixture, NetMarkerFollowsOneValueLater)
{
    show(answer(0x00, 0x00, 0x64, 0x0C)); // gross
    EXPECT_EQ(form.text("AnzMeas1"), "      1.00 ");
    show(answer(0x00, 0x00, 0x32, 0x08)); // net: the marker still shows the value before
    EXPECT_EQ(form.text("AnzMeas1"), "      0.50 ");
    show(answer(0x00, 0x00, 0x32, 0x08));
    EXPECT_EQ(form.text("AnzMeas1"), " NET     0.50 ");
    EXPECT_EQ(form.text("AnzMax1"), " 1.00");
    EXPECT_EQ(form.text("AnzMin1"), " 0.50");
    EXPECT_EQ(form.text("AnzMAXMIN1"), " 0.50");
}

// What the trend window would be handed.
struct RecordingTrend : TrendSink {
    std::vector<TrendSample> samples;
    std::vector<std::string> units;
    void measured(const TrendSample& sample, std::string_view unit) override
    {
        samples.push_back(sample);
        units.emplace_back(unit);
    }
    void open() override {}
};

// Each show sends one request, three in all. The third answer's status 0x0E shows dashes and gives
// no sample, so only the first two reach the trend, scaled as on the display and with rising
// timestamps.
TEST_F(DisplayFixture, EachShownValueGoesToTheTrendWithoutARequestOfItsOwn)
{
    RecordingTrend trend;
    c.trend = &trend;
    show(answer(0x00, 0x30, 0x39, 0x08)); // net
    show(answer(0x00, 0x00, 0x64, 0x0C)); // gross
    show(answer(0x00, 0x30, 0x39, 0x0E)); // dashes: nothing to draw
    ASSERT_EQ(trend.samples.size(), 2u);
    EXPECT_DOUBLE_EQ(trend.samples[0].value, 123.45);
    EXPECT_TRUE(trend.samples[0].net);
    EXPECT_DOUBLE_EQ(trend.samples[1].value, 1.0);
    EXPECT_FALSE(trend.samples[1].net);
    EXPECT_GT(trend.samples[1].ms, trend.samples[0].ms);
    EXPECT_EQ(trend.units, (std::vector<std::string>{"kg  ", "kg  "}));
    EXPECT_EQ(sentTexts(), std::vector<std::string>(3, "MSV?;"));
}

TEST_F(DisplayFixture, DashesWhenTheStatusSaysSo)
{
    show(answer(0x00, 0x30, 0x39, 0x0E));
    EXPECT_EQ(form.text("AnzMeas1"), DashedValue);
}

// Status 0x88 makes the display ask "ERR?;". The idle hook records the field during each wait, so
// the test can see "Error 36" shown for at least 2500 ms before dashes and the explained status
// replace it.
TEST_F(DisplayFixture, DeviceErrorIsReadExplainedAndReplacedByDashes)
{
    std::vector<std::string> shownDuringWaits;
    clock.setIdleHook([&] { shownDuringWaits.push_back(form.text("AnzMeas1")); });
    err = "36\r\n";
    const std::int64_t start = clock.nowMs();
    show(answer(0x00, 0x30, 0x39, 0x88));
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"MSV?;", "ERR?;"}));
    EXPECT_EQ(c.par.parERR, 36);
    EXPECT_EQ(shownDuringWaits.back(), "Error 36");
    EXPECT_GE(clock.nowMs() - start, 2500);
    EXPECT_EQ(form.text("AnzMeas1"), DashedValue);
    EXPECT_EQ(form.text("LStatus1"), " Status Error :  gross value overflow");
    EXPECT_EQ(form.text("LERR2"), "Error :  gross value overflow");
}

// Here err keeps its "0\r\n". With error code 0 the value is shown normally and the status line is
// left as it was.
TEST_F(DisplayFixture, ErrorBitWithoutErrorCodeKeepsValueAndStatus)
{
    form.setText("LStatus1", "Status: range 1");
    show(answer(0x00, 0x30, 0x39, 0x88));
    EXPECT_EQ(c.par.parERR, 0);
    EXPECT_EQ(form.text("AnzMeas1"), "    123.45 ");
    EXPECT_EQ(form.text("LStatus1"), "Status: range 1");
}

} // namespace
} // namespace zw
