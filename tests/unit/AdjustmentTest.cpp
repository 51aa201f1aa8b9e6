#include "service/Adjustment.h"
#include "app/Handlers.h"
#include "measure/MeasDisplay.h"
#include "measure/Timer1Tick.h"
#include "params/ParamRead.h"
#include "unit/SimContextFixture.h"

#include <algorithm>

namespace zw {
namespace {

using Texts = std::vector<std::string>;

// A connected industrial scale, read completely, with the Adjust sub-page shown: the poll reads
// the internal value.
struct Adjustment : test::SimContextFixture {
    Adjustment()
    {
        connect();
        ReadAllParameters(c);
        form.setItemIndex("PageControlParameters1", AdjustSubPage);
        dispatch(c, "PageControlParameters1Change", "PageControlParameters1");
    }
    // The operator puts a load on and watches the internal value settle.
    void load(std::int32_t counts)
    {
        device().setLoad(sim::LoadSignal::steady(counts));
        Timer1Timer(c, "Timer1");
    }
    Texts press(const char* handler)
    {
        const std::size_t from = port.writes().size();
        dispatch(c, handler, "");
        return sentSince(from);
    }
    // The output rate is the program's own selection; only the waits follow it.
    void slowestOutputRate()
    {
        c.par.parICR = 5;
        form.setItemIndex("PICR1", 5);
    }
    static bool has(const Texts& sent, const std::string& text)
    {
        return std::find(sent.begin(), sent.end(), text) != sent.end();
    }
};

TEST_F(Adjustment, MeasuredDeadLoadAndNominalLoadAreStoredAndReadBack)
{
    load(12000);
    Texts sent = press("LDW1Click");
    EXPECT_EQ(sent, (Texts{"CWT100000;", "LDW   12000;"}));
    EXPECT_FALSE(form.enabled("LDW1"));
    EXPECT_TRUE(form.enabled("LWT1"));
    EXPECT_EQ(form.items("LDW_LWT_Memo")[0], "  Load on scale, ");
    EXPECT_TRUE(form.enabled("functionp"));
    EXPECT_TRUE(timer.isActive());

    load(212000);
    sent = press("LWT1Click");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "LWT  212000;");
    EXPECT_TRUE(has(sent, "TDD1;"));
    EXPECT_TRUE(has(sent, "IDN?;")); // the full read
    EXPECT_EQ(device().storedParameters().get("LDW"), 12000);
    EXPECT_EQ(device().storedParameters().get("LWT"), 212000);
    EXPECT_EQ(c.par.parLDW, 12000);
    EXPECT_EQ(c.par.parLWT, 212000);
    EXPECT_TRUE(form.enabled("LDW1"));
    EXPECT_FALSE(form.enabled("LWT1"));
    EXPECT_EQ(form.items("LDW_LWT_Memo")[3], "  press LDW button");
    EXPECT_EQ(form.text("Status1"), "");
}

// Leaving the sub-page between the two steps starts the sequence again at the dead load; the memo
// keeps its last prompt.
TEST_F(Adjustment, SubPageChangeBetweenTheStepsReturnsToTheDeadLoad)
{
    load(12000);
    press("LDW1Click");
    for (int page : {5, AdjustSubPage}) {
        form.setItemIndex("PageControlParameters1", page);
        dispatch(c, "PageControlParameters1Change", "PageControlParameters1");
    }
    EXPECT_TRUE(form.enabled("LDW1"));
    EXPECT_FALSE(form.enabled("LWT1"));
    EXPECT_EQ(form.items("LDW_LWT_Memo")[0], "  Load on scale, ");
}

// The count text is the last internal value, right-aligned in 8: blanks stay in the command.
TEST_F(Adjustment, DeadLoadSendsTheLastInternalValueAsCounts)
{
    const struct {
        const char* mvv;
        const char* sent;
    } cases[] = {{"0", "LDW       0;"}, {"-0.00250", "LDW    -250;"}, {" 1.23456", "LDW  123456;"}};
    load(0); // an internal value has come
    for (const auto& k : cases) {
        c.meas.LastMvvText = k.mvv;
        const Texts sent = press("LDW1Click");
        EXPECT_EQ(sent.back(), k.sent) << k.mvv;
    }
}

TEST_F(Adjustment, DeadLoadWaitsForTheOutputRateBeforeItSends)
{
    load(0);
    slowestOutputRate();
    const std::int64_t pressed = clock.nowMs();
    const std::size_t from = port.writes().size();
    dispatch(c, "LDW1Click", "");
    const std::int64_t firstWrite = port.writes()[from].atMs - pressed;
    EXPECT_GE(firstWrite, 3500);
    EXPECT_LT(firstWrite, 3600);
}

// An overloaded input stands as a device error when LWT is pressed: NOV goes back, nothing is
// stored, and the sequence starts again at the dead load.
TEST_F(Adjustment, DeviceErrorAfterNominalLoadWritesNovBackAndStoresNothing)
{
    const int nov = device().parameters().get("NOV");
    load(12000);
    press("LDW1Click");
    device().parameters().set("NOV", nov + 500); // as the device may change it meanwhile
    load(330000);
    const Texts sent = press("LWT1Click");
    EXPECT_EQ(Texts(sent.begin(), sent.begin() + 3),
              (Texts{"LWT  330000;", "ERR?;", "NOV" + std::to_string(nov) + ";"}));
    EXPECT_FALSE(has(sent, "TDD1;"));
    EXPECT_EQ(device().parameters().get("NOV"), nov);
    EXPECT_TRUE(form.enabled("LDW1"));
    EXPECT_FALSE(form.enabled("LWT1"));
}

// A step sends the last internal value: with none measured now (the sub-page just entered, or the
// last "MIV?" unanswered, the display showing dashes) or one the device would not take as a bridge
// value, nothing is sent and the status line says why.
TEST_F(Adjustment, StepsSendOnlyAnInternalValueMeasuredNow)
{
    EXPECT_TRUE(press("LDW1Click").empty()); // no value yet since the sub-page was entered
    EXPECT_EQ(form.text("Status1"), " no internal value from ZW3185  -->  LDW not sent");

    device().faults().answer = sim::AnswerFault::Silence;
    Timer1Timer(c, "Timer1");
    ASSERT_EQ(form.text("AnzMw2"), DashedInternalValue);
    EXPECT_TRUE(press("LDW1Click").empty());
    EXPECT_TRUE(form.enabled("LDW1"));

    device().faults().answer = sim::AnswerFault::None;
    load(12000);
    ASSERT_EQ(press("LDW1Click").back(), "LDW   12000;");

    device().faults().answer = sim::AnswerFault::Silence;
    Timer1Timer(c, "Timer1");
    EXPECT_TRUE(press("LWT1Click").empty());
    EXPECT_EQ(form.text("Status1"), " no internal value from ZW3185  -->  LWT not sent");
    EXPECT_TRUE(form.enabled("LWT1"));

    device().faults().answer = sim::AnswerFault::None;
    load(450000); // 4.5 mV/V: beyond what the device takes
    EXPECT_TRUE(press("LWT1Click").empty());
    EXPECT_EQ(form.text("Status1"), " internal value outside +/- 3.99999 mV/V  -->  LWT not sent");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(device().storedParameters().get("LWT"), 210000);
}

// A device whose status says it has an error but that does not answer "ERR?": the write may have
// been refused, so it counts as an error, and nothing is stored.
TEST_F(Adjustment, UnansweredErrorQueryCountsAsAnErrorAndNothingIsStored)
{
    // Silent to the first "ERR?" of each press only.
    bool asked = false;
    clock.setIdleHook([&] {
        sim::AnswerFault& answer = device().faults().answer;
        const bool asking = form.text("Status1") == "  reading ,ERR?";
        if (asking && !asked) {
            answer = sim::AnswerFault::Silence;
        } else if (!asking && answer == sim::AnswerFault::Silence) {
            answer = sim::AnswerFault::None;
            asked = true;
        }
    });
    for (const char* handler : {"LWT1Click", "WriteLDWLWT1Click"}) {
        asked = false;
        load(12000);
        if (std::string_view(handler) == "LWT1Click") press("LDW1Click");
        device().faults().forcedError = 129;
        load(212000); // the status byte now says there is an error
        form.setText("ELDW", "0.05");
        form.setText("ELWT", "2.05");
        const Texts sent = press(handler);
        device().faults().forcedError = 0;
        EXPECT_TRUE(has(sent, "ERR?;")) << handler;
        EXPECT_FALSE(has(sent, "TDD1;")) << handler;
        EXPECT_EQ(device().storedParameters().get("LDW"), 10000) << handler;
        EXPECT_EQ(device().storedParameters().get("LWT"), 210000) << handler;
    }
    clock.setIdleHook({});
}

// Without the calibration weight on the scale the nominal load would equal the dead load; the
// device would take it and the store keep a characteristic it calls too sensitive.
TEST_F(Adjustment, NominalLoadTooCloseToTheDeadLoadIsNotSent)
{
    load(12000);
    press("LDW1Click");
    load(13500);
    const Texts sent = press("LWT1Click");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(dialogs.messages, (Texts{" Error: |LWT - LDW| < 2000"}));
    EXPECT_TRUE(form.enabled("LWT1"));
    EXPECT_EQ(device().storedParameters().get("LWT"), 210000);
}

TEST_F(Adjustment, TypedValuesCloserThan2000CountsAreRefusedBeforeAnythingIsSent)
{
    const struct {
        const char* ldw;
        const char* lwt;
        bool written;
        const char* shownLdw; // after a refusal: the values before it
        const char* shownLwt;
    } cases[] = {{"0", "0.01999", false, " 0.10000", " 2.10000"},
                 {"0", "0.02", true, nullptr, nullptr},
                 {"0", "abc", false, " 0.00000", " 0.02000"},
                 {"-1", "1", true, nullptr, nullptr}};
    for (const auto& k : cases) {
        dialogs.messages.clear();
        form.setText("ELDW", k.ldw);
        form.setText("ELWT", k.lwt);
        const Texts sent = press("WriteLDWLWT1Click");
        EXPECT_EQ(has(sent, "TDD1;"), k.written) << k.lwt;
        if (k.written) {
            EXPECT_TRUE(dialogs.messages.empty()) << k.lwt;
            continue;
        }
        EXPECT_TRUE(sent.empty()) << k.lwt;
        EXPECT_EQ(dialogs.messages, (Texts{" Error: |LWT - LDW| < 2000"}));
        EXPECT_EQ(form.text("ELDW"), k.shownLdw) << k.lwt;
        EXPECT_EQ(form.text("ELWT"), k.shownLwt) << k.lwt;
    }
    EXPECT_EQ(device().storedParameters().get("LDW"), -100000);
    EXPECT_EQ(device().storedParameters().get("LWT"), 100000);
}

TEST_F(Adjustment, TypedWriteSendsAfterTheOutputRateWaitAndStores)
{
    slowestOutputRate();
    form.setText("ELDW", "0.05");
    form.setText("ELWT", "2.05");
    const std::int64_t pressed = clock.nowMs();
    const std::size_t from = port.writes().size();
    dispatch(c, "WriteLDWLWT1Click", "");
    const Texts sent = sentSince(from);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Texts(sent.begin(), sent.begin() + 3), (Texts{"CWT100000;", "LDW5000;", "LWT205000;"}));
    EXPECT_TRUE(has(sent, "TDD1;"));
    const std::int64_t firstWrite = port.writes()[from].atMs - pressed;
    EXPECT_GE(firstWrite, 1050);
    EXPECT_LT(firstWrite, 1150);
    EXPECT_EQ(c.adjust.BackupLDW, 5000);
    EXPECT_EQ(c.adjust.BackupLWT, 205000);
}

// A device that reports an error after the typed write: the entries go back, nothing is stored and
// nothing read.
TEST_F(Adjustment, DeviceErrorAfterTypedWriteRestoresTheEntries)
{
    device().faults().forcedError = 129;
    Timer1Timer(c, "Timer1"); // the status byte now says there is an error
    form.setText("ELDW", "0.05");
    form.setText("ELWT", "2.05");
    const Texts sent = press("WriteLDWLWT1Click");
    EXPECT_EQ(sent, (Texts{"CWT100000;", "LDW5000;", "LWT205000;", "ERR?;"}));
    EXPECT_EQ(form.text("ELDW"), " 0.10000");
    EXPECT_EQ(form.text("ELWT"), " 2.10000");
    EXPECT_EQ(c.par.parERR, 129);
    EXPECT_EQ(form.text("AnzMw2"), "");
}

TEST_F(Adjustment, NothingHappensOnALegalScaleOrWithoutLink)
{
    c.par.parLFT = 1;
    for (const char* handler : {"LDW1Click", "LWT1Click", "WriteLDWLWT1Click"})
        EXPECT_TRUE(press(handler).empty()) << handler;
    c.par.parLFT = 0;
    c.link.CommActive = false;
    for (const char* handler : {"LDW1Click", "LWT1Click", "WriteLDWLWT1Click"})
        EXPECT_TRUE(press(handler).empty()) << handler;
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Adjustment, PromptsFollowTheGermanCheckMark)
{
    form.setChecked("German1", true);
    load(12000);
    press("LDW1Click");
    EXPECT_EQ(form.items("LDW_LWT_Memo"),
              (Texts{"  Last auf Waage,", "  warten,", "  wenn Stillstand", "  Taste LWT drücken"}));
    form.setChecked("German1", false);
    form.setChecked("Chinese1", true);
    press("WriteLDWLWT1Click");
    EXPECT_EQ(form.items("LDW_LWT_Memo")[0], "  no load on the");
}

} // namespace
} // namespace zw
