/*
 * Tests file recording on the Measure page against a simulated scale. Handlers are dispatched by
 * name, and the timer is ticked over a virtual clock whose time also feeds the program's time
 * text. A recording starts through Start32 with a queued file-dialog answer and a headline answer.
 * The tests check the header and record lines, finishing and stopping, dashes while the device
 * fails, language, odd counts, recording by hand and file errors. Standalone tests cover the
 * interval choice and the record-line layout.
 */
#include "app/Handlers.h"
#include "files/TextLines.h"
#include "measure/DataFile.h"
#include "params/NumberText.h"
#include "sim/Device.h"
#include "sim/LoadSignal.h"
#include "unit/SimContextFixture.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace zw {
namespace {

using ::testing::ElementsAre;

// The simulated scale on the Measure page, its clock written as "hh:mm:ss" of virtual time.
struct RecordingFixture : test::SimContextFixture {
    RecordingFixture()
    {
        connect();
        // With LDW 10000, LWT 210000 and NOV 3000, the 110000 counts give (110000 - 10000) /
        // 200000 × 3000 = 1500, which DPT 1 shows as 150.0.
        device().setLoad(sim::LoadSignal::steady(110000));
        c.par.parNOV = 3000;
        c.par.parDPT = 1;
        c.par.parENU = 2;
        c.par.parLDW = 10000;
        c.par.parLWT = 210000;
        c.idn.IdnText = "ZW3185,0012345,P73";
        // A fixed date keeps the header's date line predictable, and the time text follows the
        // virtual clock.
        c.dateTime.shortDate = [] { return std::string("13.12.26"); };
        c.dateTime.longTime = [this] { return clockTime(); };
        c.page.ActivePage = MeasurePage;
        c.meas.MeasPolling = true;
        timer.start();
    }
    std::string clockTime() const
    {
        // Hours wrap at 24; for example, 3723000 ms gives "01:02:03".
        const std::int64_t s = clock.nowMs() / 1000;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(s / 3600 % 24), int(s / 60 % 60), int(s % 60));
        return text;
    }
    void click(const char* handler, const char* sender) { dispatch(c, handler, sender); }
    // Ticks Timer1 as the window would, for ms of virtual time or until the recording ends.
    void run(std::int64_t ms)
    {
        // Each pass ticks Timer1 only when it is active, then advances the clock by the timer's
        // current interval, so the steps follow the interval the recording sets.
        const std::int64_t end = clock.nowMs() + ms;
        while (clock.nowMs() < end && c.record.Recording) {
            if (timer.isActive()) click("Timer1Timer", "Timer1");
            clock.delay(timer.interval());
        }
    }
    void startRecording(const std::string& count, int interval, std::optional<std::string> file)
    {
        // A nullopt file stands for the operator cancelling the dialog.
        form.setChecked("FileRecord32", true);
        form.setText("NumberRecord32", count);
        form.setItemIndex("RecordTime32", interval);
        dialogs.files.push_back(std::move(file));
        click("Start32Click", "Start32");
    }
    std::vector<std::string> fileLines(const std::string& name) const
    {
        // A file that does not exist reads as empty text and so gives no lines.
        return splitLines(readFileText((dir / name).string()).text.value_or(""));
    }
    bool menusEnabled() const
    {
        // A recording disables all four menus; the check passes only when every one is enabled.
        for (const char* menu : {"file1", "Print1", "Option1", "Help1"})
            if (!form.enabled(menu)) return false;
        return true;
    }
};

TEST_F(RecordingFixture, ThreeRecordsOneSecondApartThenFinished)
{
    // The header text is queued as the answer to the headline prompt, which is offered with an
    // empty default.
    header.answers.push_back("batch 7");
    // The name has no extension; ".dat" is added, so the file read back is run1.dat.
    startRecording("3", 0, (dir / "run1").string());
    EXPECT_EQ(dialogs.fileRequests.at(0).title, "Open Record file *.dat");
    EXPECT_EQ(dialogs.fileRequests.at(0).filter, " Record File (*.dat) |*.dat");
    EXPECT_EQ(header.offered, std::vector<std::string>{""});
    EXPECT_TRUE(c.record.Recording);
    EXPECT_EQ(timer.interval(), 5);
    EXPECT_FALSE(menusEnabled());
    EXPECT_FALSE(form.enabled("RecordTime32"));
    EXPECT_EQ(form.text("Start32"), "Stop");
    const std::string start = clockTime();

    // Interval index 0 is 1000 ms, so 10 s is more than enough for three records.
    run(10000);
    EXPECT_FALSE(c.record.Recording);
    EXPECT_EQ(form.text("Status1"), "   File record is finished !      ");
    EXPECT_EQ(form.text("Start32"), "Start");
    // After finishing, the count field is reset to 30000 and the record box is unchecked.
    EXPECT_EQ(form.text("NumberRecord32"), "30000");
    EXPECT_FALSE(form.checked("FileRecord32"));
    EXPECT_TRUE(menusEnabled());

    const std::vector<std::string> lines = fileLines("run1.dat");
    // The header takes 22 lines and the records follow it.
    const std::vector<std::string> headerLines(lines.begin(), lines.begin() + 22);
    EXPECT_EQ(headerLines,
              (std::vector<std::string>{
                  "",
                  " ZW3185_Panel    Data file  : " + (dir / "run1.dat").string(),
                  "",
                  " batch 7",
                  "",
                  " date: 13.12.26",
                  "",
                  " Identification: ZW3185,0012345,P73",
                  "",
                  " ADR   LDW    LWT    SZA    SFA     NOV    RSN    TAS    TAV    DPT   MRA   MRB",
                  "    1     10000    210000         0         0      3000    0  0         0  1         0"
                  "         0",
                  " ",
                  " other parameter see parameter file",
                  " ",
                  " diff.-time       1 sec.",
                  " record number      3",
                  " ",
                  " start time " + start,
                  " ",
                  "  Time    Time          GROSS/   Display  Unit",
                  "  h/m/s   since Start    NET      Value   if no motion",
                  "",
              }));
    // 110000 counts on the demo adjustment: 150.0 kg, gross.
    const std::vector<std::string> records(lines.begin() + 22, lines.end());
    // From the first triple blank onward, each record holds its right-aligned number (1 to 3), the
    // value and the unit.
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].substr(records[i].find("   ")),
                  "   " + std::string(4, ' ') + std::to_string(i + 1) + "       " + "150.0    kg  ")
            << records[i];
    }
}

TEST_F(RecordingFixture, StopAsksAndOnlyYesEndsWithTheAbortLine)
{
    form.setChecked("German1", true);
    c.record.RecordSavedAddress = 1;
    startRecording("100", 0, (dir / "run2.dat").string());
    run(1500);
    c.link.DeviceAddress = 5; // moved meanwhile: the stop selects the recorded device again

    // Answers are used in order: the first Stop is declined and the recording goes on; the second
    // is confirmed.
    dialogs.answers = {false, true};
    click("Start32Click", "Start32");
    EXPECT_THAT(dialogs.questions, ElementsAre("Sie möchten die Aufzeichnung beenden ??"));
    EXPECT_TRUE(c.record.Recording);
    run(1000);
    // Records at 1 s and 2 s leave 100 - 2 = 98.
    EXPECT_EQ(c.record.RecordsLeft, 98);

    click("Start32Click", "Start32");
    EXPECT_FALSE(c.record.Recording);
    EXPECT_EQ(c.link.DeviceAddress, 1);
    EXPECT_EQ(form.text("Status1"), "");
    EXPECT_TRUE(menusEnabled());
    const std::vector<std::string> lines = fileLines("run2.dat");
    // The file holds the 22 header lines, two records and the abort line.
    EXPECT_EQ(lines.size(), 22u + 2 + 1);
    EXPECT_EQ(lines.back(), " ABORT record by button");
}

TEST_F(RecordingFixture, CancelledFileDialogCancelsTheRecording)
{
    const int interval = timer.interval();
    startRecording("2", 0, std::nullopt);
    EXPECT_EQ(dialogs.fileRequests.at(0).defaultExt, "dat");
    EXPECT_FALSE(c.record.Recording);
    EXPECT_EQ(form.text("Start32"), "Start");
    EXPECT_TRUE(header.offered.empty());
    // The measured values go on as before; nothing is counted and nothing ends.
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), interval);
    run(5000);
    // The clock is moved on 5 s by hand and the timer ticked once, to show that measuring
    // continues and nothing is counted.
    clock.delay(5000);
    click("Timer1Timer", "Timer1");
    EXPECT_TRUE(c.meas.MeasPolling);
    EXPECT_EQ(form.text("NumberRecord32"), "2");
    EXPECT_EQ(form.text("Status1"), "");
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(form.enabled("RecordTime32"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
}

TEST_F(RecordingFixture, TheEndOfTheRecordingBeforeIsNotShownDuringTheNext)
{
    // The first recording's finish message must be cleared when the second starts.
    startRecording("1", 0, (dir / "first.dat").string());
    run(5000);
    ASSERT_EQ(form.text("Status1"), "   File record is finished !      ");
    startRecording("3", 0, (dir / "second.dat").string());
    run(1500);
    EXPECT_TRUE(c.record.Recording);
    EXPECT_EQ(form.text("Status1"), "");
}

// Only the file's own name decides whether ".dat" is added: the installed program's folder is
// ~/.local/share/..., and a dot in a folder's name must not cost the recordings their extension.
TEST_F(RecordingFixture, ExtensionFollowsTheFileNameNotTheFolders)
{
    std::filesystem::create_directories(dir / ".local" / "v1.2");
    startRecording("1", 0, (dir / ".local" / "v1.2" / "run1").string());
    run(5000);
    EXPECT_EQ(c.paths.DatFileName, (dir / ".local" / "v1.2" / "run1.dat").string());
    // The header plus the single record.
    EXPECT_EQ(fileLines(".local/v1.2/run1.dat").size(), 22u + 1);
}

// A record taken while the device does not answer, or answers garbage, shows dashes, never the
// last value that came.
TEST_F(RecordingFixture, RecordsWhileTheDeviceFailsAreDashes)
{
    for (const sim::AnswerFault fault : {sim::AnswerFault::Silence, sim::AnswerFault::Garbage}) {
        const std::string name = fault == sim::AnswerFault::Silence ? "silence.dat" : "garbage.dat";
        // Records at 1 ... 10 s; the device fails from 2.5 s to 6.5 s.
        startRecording("10", 0, (dir / name).string());
        // The records at 1 s and 2 s are taken before the fault starts at 2.5 s, and the fault is
        // cleared at 6.5 s.
        run(2500);
        device().faults().answer = fault;
        run(4000);
        device().faults().answer = sim::AnswerFault::None;
        run(6000);
        ASSERT_FALSE(c.record.Recording) << name;
        const std::vector<std::string> lines = fileLines(name);
        ASSERT_EQ(lines.size(), 22u + 10) << name;
        // "?" where a record may fall on either side of the change: a silent device's last request is
        // given 1.5 s before it counts as failed, and the first after the fault takes its time.
        const std::vector<std::string> expected =
            fault == sim::AnswerFault::Silence
                ? std::vector<std::string>{"value",  "value", "?", "?",     "dashes",
                                           "dashes", "?",     "?", "value", "value"}
                : std::vector<std::string>{"value",  "value", "dashes", "dashes", "dashes",
                                           "dashes", "?",     "?",      "value",  "value"};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::string& line = lines[22 + i];
            // Lines are classified by their tail, either the dashes or the 150.0 kg value; any
            // other line is kept in full, so a failure shows the text.
            const std::string shown = line.ends_with("       -  -  -  -  -  -  -  -  -    kg  ") ? "dashes"
                                      : line.ends_with("       150.0    kg  ")                   ? "value"
                                                                                                 : line;
            if (expected[i] != "?") {
                EXPECT_EQ(shown, expected[i]) << name << ", record " << i + 1;
            }
        }
    }
}

TEST_F(RecordingFixture, FileDialogSpeaksTheLanguageChosen)
{
    click("languagechange", "German1");
    startRecording("1", 0, std::nullopt);
    EXPECT_EQ(dialogs.fileRequests.at(0).title, "Aufzeichnungsdatei öffnen *.dat");
    EXPECT_EQ(dialogs.fileRequests.at(0).filter, " Aufzeichnungsdatei (*.dat) |*.dat");
}

TEST_F(RecordingFixture, ACountThatIsNoCountCompletesAtOnce)
{
    // Each pass reuses none.dat and still expects just 22 lines, so the file is rewritten rather
    // than appended to.
    for (const char* count : {"abc", "-3", "2.5", "9e99"}) {
        startRecording(count, 0, (dir / "none.dat").string());
        run(1000);
        EXPECT_FALSE(c.record.Recording) << count;
        EXPECT_EQ(fileLines("none.dat").size(), 22u) << count;
    }
}

TEST_F(RecordingFixture, ByHandStoresOnEachPress)
{
    startRecording("5", RecordByHandIndex, (dir / "hand.dat").string());
    EXPECT_TRUE(form.visible("ButtonRecordbyHand32") && form.enabled("ButtonRecordbyHand32"));
    run(3000);
    click("ButtonRecordbyHand32Click", "ButtonRecordbyHand32");
    run(20);
    click("ButtonRecordbyHand32Click", "ButtonRecordbyHand32");
    run(20);
    const std::vector<std::string> lines = fileLines("hand.dat");
    // The header's interval text reads 10800 s, as list index 16 gives in the interval test,
    // followed by the by-hand note.
    EXPECT_EQ(lines[14], " diff.-time   10800 sec.,  record by hand");
    // After 3 s no record is taken on its own; only the two presses store records.
    EXPECT_EQ(lines.size(), 22u + 2);
}

TEST_F(RecordingFixture, AFileThatCannotBeCreatedLeavesTheControlsIdle)
{
    // The folder does not exist, so opening fails. The message passed on carries the system's
    // error text.
    startRecording("3", 0, (dir / "missing" / "run.dat").string());
    EXPECT_FALSE(c.record.Recording);
    EXPECT_EQ(form.text("Status1"), " error opening file   *.dat ");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("No such file or directory"), std::string::npos);
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(form.enabled("FileRecord32"));
    EXPECT_FALSE(form.checked("FileRecord32"));
}

TEST_F(RecordingFixture, AVanishedFolderEndsTheRecordingWithAMessage)
{
    std::filesystem::create_directory(dir / "sub");
    startRecording("10", 0, (dir / "sub" / "run.dat").string());
    run(1500);
    std::filesystem::remove_all(dir / "sub");
    // The next record's write fails once the folder is gone, and that ends the recording.
    run(1000);
    EXPECT_FALSE(c.record.Recording);
    EXPECT_EQ(form.text("Status1"), " error writing file   *.dat ");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("no longer there"), std::string::npos);
    EXPECT_TRUE(menusEnabled());
}

TEST(DataFile, IntervalsFromTheListOrTyped)
{
    // Indices from 0 pick fixed list entries. Index -1 means typed text, which must be a positive
    // whole number; otherwise the interval falls back to 100 ms ("2.5", "-20", "abc", empty).
    struct Case {
        int index;
        const char* typed;
        std::int64_t ms;
    } cases[] = {{0, "", 1000},    {5, "", 30000}, {15, "", 7200000}, {16, "", 10800000}, {-1, "250", 250},
                 {-1, "abc", 100}, {-1, "", 100},  {-1, "2.5", 100},  {-1, "-20", 100}};
    for (const Case& t : cases) EXPECT_EQ(recordIntervalMs(t.index, t.typed), t.ms) << t.index << t.typed;
}

TEST(DataFile, RecordLineTakesTheMarkerWithoutTheBlanksAround)
{
    // The record number 4.6 is rounded to 5. The blanks inside the marker are kept while those
    // around it are dropped.
    EXPECT_EQ(recordLine("10:00:05", 4.6, " NET    12.34 ", "kg  "),
              "  10:00:05       5       NET    12.34    kg  ");
}

} // namespace
} // namespace zw
