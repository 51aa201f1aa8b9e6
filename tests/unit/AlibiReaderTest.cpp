/*
 * Exercises the alibi memory page against a simulated device and form. Each test sets the
 * ComboBoxURD index or the Eurd start number, then runs a click handler or calls
 * readCalibrationSet or readPrintRecords directly. It then checks the Listurd1 lines, the record
 * file under prt, Status1 and the port writes. The fixture fixes the time text so every
 * actual-time line is predictable, and it creates the prt folder that the record files go to.
 * expectPageFree is the shared end check: whether a reading finished, was refused or lost its
 * link, the page's controls must be enabled again, with no busy dialog and ReadTimeout at 2400.
 */
#include "files/AlibiReader.h"
#include "files/AlibiRecords.h"
#include "files/TextLines.h"
#include "sim/AlibiMemory.h"
#include "sim/ParameterTable.h"
#include "unit/SimContextFixture.h"

#include <sys/stat.h>

namespace zw::test {
namespace {

struct AlibiReaderTest : SimContextFixture {
    AlibiReaderTest()
    {
        c.dateTime.timeDate = [] { return std::string("16:05,  13.12.2026"); };
        std::filesystem::create_directory(dir / "prt");
    }
    std::vector<std::string> list() const { return form.items("Listurd1"); }
    std::string fileText(const std::string& name) const
    {
        return readFileText((dir / name).string()).text.value_or("<none>");
    }
    void expectPageFree()
    {
        for (const char* name : {"READ_Print", "Button_Print_Alibi", "ComboBoxURD", "Eurd", "functionp"})
            EXPECT_TRUE(form.enabled(name)) << name;
        EXPECT_FALSE(dialogs.busy);
        EXPECT_EQ(c.link.ReadTimeout, 2400);
    }
};

TEST_F(AlibiReaderTest, CalibrationSetIsListedAndStored)
{
    connect();
    sim::ParameterSet p = sim::factoryParameters();
    const std::pair<const char*, int> values[] = {
        {"SZA", -256},  {"SFA", 200000}, {"LDW", -65536}, {"LWT", 180000}, {"NOV", 3000}, {"CWT", 150000},
        {"MRA", 0},     {"MRB", 1},      {"LIN1", 0},     {"LIM1", 0},     {"LIN2", 0},   {"LIM2", 0},
        {"ACA", 98100}, {"ACU", 98100},  {"LFT", 1},      {"DPT", 1},      {"MDT", 3},    {"ZSE", 2},
        {"ZTR", 1},     {"ENU", 2},      {"RSN", 5}};
    for (auto [name, value] : values) p.set(name, value);
    // 12 is the calibration counter, and the time stamp fields come back in the Time / Date line.
    const std::string record = sim::encodeCalibrationSet(p, 12, {2019, 12, 24, 9, 5});
    // Stored as the factory set, which combo index 0 reads and which is listed under the KVR
    // heading.
    device().alibi().writeFactorySet(record);
    form.setItemIndex("ComboBoxURD", 0);

    Button_URD1Click(c, "ComboBoxURD");

    // The checksum line shows byte 65 of the encoded record, the checksum byte, as an unsigned
    // number, and a separator of 60 dashes closes the list.
    const std::vector<std::string> expected{
        "KVR calibration set :",
        "CAL_Set Index  (0...32) =   3",
        "Identification String :  ZW3185,0012345,P73",
        " Time / Date :    09.05   /  24.12.2019",
        " cal. counter :  12",
        " SZA          :  -256",
        " SFA          :  200000",
        " LDW          :  -65536",
        " LWT          :  180000",
        " NOV          :  3000",
        " CWT          :  150000",
        " MRA          :  0",
        " MRB          :  1",
        " LIN1         :  0",
        " LIM1         :  0",
        " LIN2         :  0",
        " LIM2         :  0",
        " ACA          :  98100",
        " ACU          :  98100",
        " LFT          :  1",
        " DPT          :  1",
        " MDT          :  3",
        " ZSE          :  2",
        " ZTR          :  1",
        " ENU          :  2",
        " RSN          :  5",
        " CheckSum  OK : " + std::to_string(static_cast<unsigned char>(record[65])),
        "  ",
        " actual time :  16:05,  13.12.2026",
        std::string(60, '-'),
    };
    EXPECT_EQ(list(), expected);
    const std::string file = "prt/Cal_data_0_FNB_12345.txt";
    // The file name joins combo index 0 with the 12345 from the identification string. The file
    // starts with a blank line and the bracketed program heading, and every line ends in CR LF.
    EXPECT_EQ(fileText(file), "\r\n [Calibration data record file   ZW3185_Panel  V1.0.8]\r\n\r\n" +
                                  joinLines(expected) + "\r\n");
    EXPECT_EQ(c.alibi.RecordFileName, (dir / file).string());
    EXPECT_EQ(form.text("Status1"), " Read URD End");
    expectPageFree();

    // A set never written: the no-data line, and no file.
    form.setItemIndex("ComboBoxURD", 7);
    Button_URD1Click(c, "ComboBoxURD");
    EXPECT_EQ(list(), std::vector<std::string>{NoCalibrationLine});
    EXPECT_FALSE(fileExists((dir / "prt/Cal_data_7_FNB_12345.txt").string()));
    // Each set takes two requests: the fixed URD32766 query first, then the one for the set's own
    // index.
    EXPECT_EQ(sentSince(port.writes().size() - 2), (std::vector<std::string>{"URD32766?;", "URD7?;"}));
}

TEST_F(AlibiReaderTest, PrintRecordsRunOnFromTheFirstAfterTheLast)
{
    connect();
    // The header dialog's answer becomes the bracketed second heading line of the print file.
    header.answers.push_back("Lot 7");
    // Start 8000 of the range 33..8032 reads records 8000..8032 first (33 lines), then runs on
    // from 33 up to 199. That makes 200 records after the 11 heading lines, and Eurd is left at
    // 200 as the next start.
    form.setText("Eurd", "8000");

    READ_PrintClick(c, "READ_Print");

    const auto lines = list();
    ASSERT_EQ(lines.size(), 11u + 200u);
    EXPECT_EQ(lines[1], " Actual time           :   16:05,  13.12.2026");
    EXPECT_EQ(lines[5], " Printer_Data_Number  (33...8032)  =  72");
    EXPECT_EQ(lines[11], noPrintDataLine(8000));
    EXPECT_EQ(lines[11 + 32], noPrintDataLine(8032));
    // The memory holds records 33..72 (print numbers 1..40, 1 place, kg).
    EXPECT_EQ(lines[11 + 33],
              " 0033     00001     02.12.2024      08.00           80.0 kg            12.5 kg     OK " +
                  std::to_string(static_cast<unsigned char>(device().alibi().record(33)[15])));
    EXPECT_TRUE(lines[11 + 72].starts_with(" 0072     00040     06.12.2024      15.33")) << lines[11 + 72];
    EXPECT_EQ(lines.back(), noPrintDataLine(199));
    EXPECT_EQ(form.text("Eurd"), "200");
    // A run that passed 8032 leaves AlibiRecordNo at 0, and the file is named with that 0 rather
    // than the start 8000.
    EXPECT_EQ(c.alibi.AlibiRecordNo, 0);

    const std::string file = (dir / "prt/Print_record_0.txt").string();
    EXPECT_EQ(header.captions.back(), "Print record file : " + file);
    EXPECT_EQ(fileText("prt/Print_record_0.txt"),
              "\r\n [Print record data file   ZW3185_Panel  V1.0.8]\r\n [Lot 7]\r\n\r\n" + joinLines(lines) +
                  "\r\n");
    EXPECT_EQ(form.text("Status1"), " ready");
    expectPageFree();
}

TEST_F(AlibiReaderTest, StartNumbersOutsideTheRecordsAreRefused)
{
    connect();
    // 7833 through 8032 is exactly 200 records, so Eurd is left at 8033, one past the range; the
    // loop below shows that this number is then refused.
    form.setText("Eurd", "7833");
    READ_PrintClick(c, "READ_Print");
    EXPECT_EQ(form.text("Eurd"), "8033");
    EXPECT_TRUE(fileExists((dir / "prt/Print_record_7833.txt").string()));
    const auto shown = list();

    // A start above 8032, a non-number and one below 33 each give only the wrong-number message:
    // nothing is sent, the list is unchanged and the page is free.
    for (const char* wrong : {"8033", "abc", "32"}) {
        form.setText("Eurd", wrong);
        const auto writes = port.writes().size();
        dialogs.messages.clear();
        READ_PrintClick(c, "READ_Print");
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{WrongNumberMessage}) << wrong;
        EXPECT_EQ(port.writes().size(), writes) << wrong;
        EXPECT_EQ(list(), shown) << wrong;
        EXPECT_EQ(form.text("Status1"), " ready");
        expectPageFree();
    }
}

TEST_F(AlibiReaderTest, SilentDeviceEndsTheReadingWithItsTimeoutBack)
{
    connect();
    // With every request unanswered, the calibration reading shows only the no-data line.
    device().faults().answer = sim::AnswerFault::Silence;
    form.setItemIndex("ComboBoxURD", 0);
    Button_URD1Click(c, "ComboBoxURD");
    EXPECT_EQ(list(), std::vector<std::string>{NoCalibrationLine});
    expectPageFree();

    // The print reading gives up after the heading; the link stays up for the next try.
    form.setText("Eurd", "33");
    READ_PrintClick(c, "READ_Print");
    EXPECT_EQ(list().back(), "16:05,  13.12.2026  no communication");
    EXPECT_FALSE(fileExists((dir / "prt/Print_record_33.txt").string()));
    expectPageFree();
}

// A request that fails because the port vanished (or a break ended the link) counts no error of its
// own; the empty buffer must not pass for a record of zeros, nor replace an earlier reading's file.
TEST_F(AlibiReaderTest, LinkLostDuringAReadingLeavesTheEarlierFile)
{
    // Each case names the status line at which the port is made to vanish, the record file that
    // must keep its earlier text and the list's expected last line.
    struct Case {
        const char* name;
        const char* lostAt; // the status line of the request during which the port vanishes
        const char* file;
        std::string lastLine;
    };
    const Case cases[] = {
        {"between the two calibration requests", "  reading  URD0?", "prt/Cal_data_0_FNB_12345.txt",
         NoCalibrationLine},
        {"current print record lost", "  reading ,URD32767?", "prt/Print_record_33.txt",
         "16:05,  13.12.2026  no communication"},
        {"between two print records", "  reading  URD40?", "prt/Print_record_33.txt",
         "16:05,  13.12.2026  no communication"},
    };
    for (const Case& k : cases) {
        connect();
        // Writing an earlier text first shows that a reading that fails neither overwrites nor
        // empties an existing file.
        writeFile((dir / k.file).string(), "an earlier reading");
        // The idle hook runs while the reading waits. Losing the port when Status1 shows the
        // case's request ends the reading at that request.
        clock.setIdleHook([&] {
            if (form.text("Status1") == k.lostAt) port.losePort("unplugged");
        });
        form.setItemIndex("ComboBoxURD", 0);
        form.setText("Eurd", "33");
        const AlibiOutcome outcome =
            std::string_view(k.file).starts_with("prt/Cal") ? readCalibrationSet(c) : readPrintRecords(c);
        clock.setIdleHook({});

        EXPECT_EQ(outcome, AlibiOutcome::NoAnswer) << k.name;
        EXPECT_EQ(list().back(), k.lastLine) << k.name;
        EXPECT_EQ(fileText(k.file), "an earlier reading") << k.name;
        expectPageFree();
    }
    // The reading that lost its link between two records shows what came, and Eurd the number to go
    // on from.
    ASSERT_EQ(list().size(), 11u + 7u + 1u);
    EXPECT_TRUE(list()[11 + 6].starts_with(" 0039     00007")) << list()[11 + 6];
    EXPECT_EQ(form.text("Eurd"), "40");
}

TEST_F(AlibiReaderTest, UnwritableRecordFileIsReportedAndTheListKept)
{
    connect();
    // prt becomes a plain file, so creating the record file inside it fails with the system's
    // not-a-directory text.
    std::filesystem::remove(dir / "prt");
    writeFile((dir / "prt").string(), "not a folder");
    form.setItemIndex("ComboBoxURD", 0);

    Button_URD1Click(c, "ComboBoxURD");

    EXPECT_EQ(dialogs.messages.back(),
              "Error opening File " + (dir / "prt/Cal_data_0_FNB_12345.txt").string() + "\nNot a directory");
    // The decoded set stays in the list even though no file was written, and the plain file is
    // untouched.
    EXPECT_EQ(list().front(), "KVR calibration set :");
    EXPECT_EQ(fileText("prt"), "not a folder");
    EXPECT_EQ(form.text("Status1"), " Read URD End");
    expectPageFree();
}

// A print reading takes half a minute before its file is written: a file that cannot be made there
// is told first, and nothing is read. At 8000 the numbers run past 8032, and the file is named
// after 0: that is the name looked at.
TEST_F(AlibiReaderTest, PrintReadingWhoseFileCannotBeMadeReadsNothing)
{
    connect();
    const auto fifo = dir / "prt/Print_record_0.txt";
    // A FIFO at the file's own path lets the name exist while no regular file can be made there.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    form.setText("Eurd", "8000");
    const auto writes = port.writes().size();

    EXPECT_EQ(readPrintRecords(c), AlibiOutcome::FileNotWritten);

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Error opening File " + fifo.string() +
                                                         "\nnot a regular file (a FIFO)"});
    // Refused before any request: nothing is written to the port, the FIFO stays in place and Eurd
    // is unchanged.
    EXPECT_EQ(port.writes().size(), writes);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(form.text("Eurd"), "8000");
    expectPageFree();
}

// The list of a reading, heading and 200 records, is printed whole.
TEST_F(AlibiReaderTest, PrintDisplayPrintsTheWholeListMovedIn)
{
    // The printer records each document as its list of lines instead of printing it.
    RecordingPrinter printer;
    c.printer = &printer;
    Button_Print_AlibiClick(c, "Button_Print_Alibi");
    EXPECT_TRUE(printer.documents.empty());

    form.setItems("Listurd1", std::vector<std::string>(211, "line"));
    Button_Print_AlibiClick(c, "Button_Print_Alibi");
    ASSERT_EQ(printer.documents.size(), 1u);
    // Every line goes out indented by 19 blanks, and focus returns to the list.
    EXPECT_EQ(printer.documents[0], std::vector<std::string>(211, std::string(19, ' ') + "line"));
    EXPECT_EQ(form.focused(), "Listurd1");
    EXPECT_EQ(form.text("Status1"), " Printout sent to Office");
}

} // namespace
} // namespace zw::test
