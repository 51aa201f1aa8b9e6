/*
 * Tests for the parameter listing and the printed sheets. A fixture fills the parameter mirror
 * with distinct values and shows it on the form, then compares the lines built from it with sheets
 * written out in the test, which sheet() turns into lines with the printout's margin. The click
 * tests run the print handlers through a RecordingPrinter with a fixed date and time, so every
 * line of the document can be compared exactly.
 */
#include "app/Handlers.h"
#include "files/ParameterPrintout.h"
#include "params/FormBinding.h"
#include "unit/ContextFixture.h"

#include <algorithm>

namespace zw {
namespace {

// Lines as the sheet reads them: the blank lines hold one blank, the others begin with the margin.
std::vector<std::string> sheet(std::string_view text)
{
    // For "a\n \nb" it gives the margin plus "a", a lone " " and the margin plus "b"; text with no
    // newline gives one line, and a final newline gives a last line holding only the margin.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        // find returns npos on the last line, and the min turns that into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        // Only a line that is exactly one blank stays without the margin, matching the blank
        // separator lines of the sheet.
        lines.push_back(line == " " ? line : std::string(15, ' ') + line);
        start = end + 1;
    }
    return lines;
}

// The second interface used for a printer.
constexpr std::string_view PrinterSheet = R"(Address ........................ADR:        5
Baudrate .......................BDR:    19200
Output Format ..................COF:        3
 
Digital Low Pass Filter ........ASF:        2  (    2 =  4    Hz)
Gross/Net ......................TAS:        1
Tare Value .....................TAV:     -120
 
Zero Tracking ..................ZTR: 1  (  ON)
Zero Setting ...................ZSE: 2  (    5 %)
Motion detection ...............MDT: 3  ( 2  d  / sec.)
 
Nominal Output Value ...........NOV:     3000
Resolution .....................RSN:       10
Engeneering Unit ...............ENU: kg  
Decimal Point Index ............DPT:        2  ( xxx.xx)
Multi Range ....................MRA:     1000
Multi Range ....................MRB:     2000
 
Legal for Trade ................LFT:        0
Calibration Counter ............TCR:        7
 
Calibration Weight .............CWT:    50000
Dead Load Weight .........(User)LDW:    12346
Nominal Load Weight ......(User)LWT:       -8
 
Linearisation .................LIN1: 11
Linearisation .................LIM1: 12
Linearisation .................LIN2: 21
Linearisation .................LIM2: 22
 
Earth acceleration CAL .........ACA: 98100
Earth acceleration User ........ACU: 98070
Internal Zero Adjust ...........SZA:      123
Internal Fullscale Adjust ......SFA:   100000
 
Scale mode .....................SFU:  NAWI
Access Level ...................MAL:   Information
 
Limit switch mode .............LIV1:  OFF
Limit switch output mode ......LIV1:  True
Limit switch ON_Level .........LIV1: 0
Limit switch OFF_Level ........LIV1: 0
 
Limit switch mode .............LIV2:  NET
Limit switch output mode ......LIV2:  True
Limit switch ON_Level .........LIV2: 250
Limit switch OFF_Level ........LIV2: 240
 
Limit switch mode .............LIV3:  OFF
Limit switch output mode ......LIV3:  True
Limit switch ON_Level .........LIV3: 0
Limit switch OFF_Level ........LIV3: 0
 
Limit switch mode .............LIV4:  OFF
Limit switch output mode ......LIV4:  True
Limit switch ON_Level .........LIV4: 0
Limit switch OFF_Level ........LIV4: 9
 
Max. Filling time (x0,1s) ......MFT: 31
Emptying time (x0,1s) ..........EPT: 32
Tare time (x0,1s) ..............TAD: 33
Residual flow time (x0,1s) .....RFT: 34
 
Function Input 1 ..............FIN1:   Tilt Sensor 
Tilt delay time  ...............TDL: 15
Function Input 1 ..............FIN2:   Start Dosing/Tare
Function F1 short .............BFS1:  No function
Function F2 short .............BFS2:  Display sum of actual measured value (Gross, Net, Count ) for 5 sec.
Function F1 long  .............BFL1:  No function
Function F2 long  .............BFL2:  No function
 
Print string 1 ................PST0: Line A
Print string 2 ................PST1: 
Print string 3 ................PST2: 
Print ident counter ............PID: 4
Print empty spaces ............ PES: 0
Print empty lines 1 ........... PLB: 0
Print empty lines 2 ........... PLE: 2
Escape sequence 1 ..... ESC0...ESC4: 27,0,0,0,0
Escape sequence 2 ..... ESC5...ESC9: 0,0,0,0,13
Clock mode .................... TMM: 12h pm
 )";

// The lines that replace the printer's when the second interface drives an external display.
constexpr std::string_view DisplayTail = R"(Start character  ...............EDS: 2
Protocol .......................EDP: 1 actual Gross- or Net value
End character 1 ................ED1: 13
End character 2 ................ED2: 10
Check sum  .....................EDC:   ON
 )";

struct Printout : test::ContextFixture {
    test::RecordingPrinter printer;
    Printout()
    {
        // The fixture's printer records every document, so tests can read back exactly what was
        // printed.
        c.printer = &printer;
        // Fixed date and time keep the title block of the sheet the same on every run.
        c.dateTime.shortDate = [] { return std::string("13.12.2026"); };
        c.dateTime.longTime = [] { return std::string("05:20:07"); };
    }

    // A set in which the fields have values of their own, shown on the pages.
    void showSet(int fub)
    {
        // Values chosen so each shows up on its own in PrinterSheet: 12345.6 is listed as 12346,
        // -7.5 as -8, 123.4 as 123 and 99999.5 as 100000.
        ParamMirror& p = c.par;
        c.link.DeviceAddress = 5;
        c.link.BaudRate = 19200;
        c.link.SavedCOF = 3;
        p.parASF = 2, p.parTAS = 1, p.parTAV = -120;
        p.parZTR = 1, p.parZSE = 2, p.parMDT = 3;
        p.parNOV = 3000, p.parRSN = 10, p.parENU = 2, p.parDPT = 2, p.parMRA = 1000, p.parMRB = 2000;
        p.parLFT = 0, p.parTCR = 7, p.parCWT = 50000, p.parLDW = 12345.6, p.parLWT = -7.5;
        p.parLIN1 = 11, p.parLIM1 = 12, p.parLIN2 = 21, p.parLIM2 = 22, p.parACA = 98100, p.parACU = 98070;
        p.parSZA = 123.4, p.parSFA = 99999.5;
        p.parLIV2Input = 1, p.parLIV2On = 250, p.parLIV2Off = 240, p.parLIV4Off = 9;
        p.parMFT = 31, p.parEPT = 32, p.parTAD = 33, p.parRFT = 34;
        p.parFIN1 = 3, p.parTDL = 15, p.parFIN2 = 1, p.parBFS2 = 1;
        p.parPST0 = "Line A", p.parPID = 4, p.parPLE = 2, p.parESC0 = 27, p.parESC9 = 13, p.parTMM = 2;
        p.parFUB = fub, p.parEDS = 2, p.parEDP = 1, p.parED1 = 13, p.parED2 = 10, p.parEDC = 1;
        // Puts the mirror onto the form fields, as loading a set does, before the listing reads
        // them.
        ShowMirror(c);
    }
};

TEST_F(Printout, ListingFollowsTheUseOfTheSecondInterface)
{
    showSet(0);
    // FUB 0: the second interface drives a printer, so the print-string block through the clock
    // mode is listed.
    EXPECT_EQ(parameterListLines(c), sheet(PrinterSheet));

    showSet(3);
    auto expected = sheet(PrinterSheet);
    const auto tail = sheet(DisplayTail);
    // The last 11 lines are PST0 through TMM (ten lines) and the closing blank; with FUB 3 the
    // display tail and its own blank take their place.
    expected.erase(expected.end() - 11, expected.end());
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(parameterListLines(c), expected);
}

TEST_F(Printout, NumbersAreTheMirrorsNotTheFormsUntilTaken)
{
    showSet(0);
    // Typed into the form but not taken: the NOV line at index 12 keeps the mirror's 3000, while
    // the LIN1 line at index 26 shows the 77 from field Elin1.
    form.setText("PNOV1", "4500");
    form.setText("Elin1", "77");
    const auto lines = parameterListLines(c);
    EXPECT_EQ(lines[12], std::string(15, ' ') + "Nominal Output Value ...........NOV:     3000");
    EXPECT_EQ(lines[26], std::string(15, ' ') + "Linearisation .................LIN1: 77");
}

TEST_F(Printout, SheetCarriesTitleDateHeadlineIdentificationAndVersion)
{
    showSet(0);
    c.paths.FileHeadline = "Line 3, filler";
    c.idn.IdnText = "ZW3185,123456,P73";
    const std::string m(15, ' ');
    // Nine lines of title block; its empty lines carry no margin, unlike the single-blank
    // separators in the listing.
    const std::vector<std::string> head{
        "",
        m + "ZW3185 Parameters ",
        m + "-----------------",
        m + "13.12.2026                 05:20:07",
        "",
        m + "Fileheader: [Line 3, filler]",
        "",
        m + "IDN-String: ZW3185,123456,P73",
        "",
    };
    // Two single-blank lines and the version line close the sheet.
    const std::vector<std::string> foot{" ", " ",
                                        m + "ZW3185_Panel  Version number :   ZW3185_Panel  V1.0.8"};
    const auto lines = parameterPrintout(c);
    const auto listing = parameterListLines(c);
    // Printout is exactly title block, listing and footer, checked as three slices in that order.
    ASSERT_EQ(lines.size(), head.size() + listing.size() + foot.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), lines.begin()));
    EXPECT_TRUE(std::equal(listing.begin(), listing.end(), lines.begin() + head.size()));
    EXPECT_TRUE(std::equal(foot.begin(), foot.end(), lines.end() - foot.size()));
}

TEST_F(Printout, ParametersPrintInPortraitUnderTheHeadlineAndTheStatusSaysWhere)
{
    showSet(0);
    c.paths.FileHeadline = "before";
    header.answers.push_back("Filler 2");
    dispatch(c, "PrintParameter1Click", "PrintParameter1");
    EXPECT_EQ(header.offered, std::vector<std::string>{"before"});
    EXPECT_TRUE(printer.portrait);
    ASSERT_EQ(printer.documents.size(), 1u);
    // Built again after the click, this matches only if the click kept the new headline in the
    // context.
    EXPECT_EQ(printer.documents[0], parameterPrintout(c));
    EXPECT_EQ(printer.documents[0][5], std::string(15, ' ') + "Fileheader: [Filler 2]");
    // The default destination is not a file, so the status names the printer that was used.
    EXPECT_EQ(form.text("Status1"), " Printout sent to Office");
    EXPECT_FALSE(dialogs.busy);

    // A file destination makes the status say where the PDF was saved.
    printer.destination = PrintedTo{true, (dir / "prt/sheet.pdf").string()};
    dispatch(c, "PrintParameter1Click", "PrintParameter1");
    EXPECT_EQ(form.text("Status1"), " Printout saved as " + (dir / "prt/sheet.pdf").string());

    // The operator cancels the file dialog: nothing printed, nothing said.
    form.setText("Status1", " ");
    // No destination makes begin() fail: no document is added and the status keeps the blank set
    // just above.
    printer.destination.reset();
    dispatch(c, "PrintParameter1Click", "PrintParameter1");
    EXPECT_EQ(printer.documents.size(), 2u);
    EXPECT_EQ(form.text("Status1"), " ");
    EXPECT_FALSE(dialogs.busy);
}

// A long data file would run to hundreds of pages: the viewer prints its first 200 lines and says
// how many it left out.
TEST_F(Printout, ViewerPrintsItsFirst200LinesMovedInAndSaysWhatIsLeftOut)
{
    dispatch(c, "Print_DisplayClick", "Print_Display");
    // An empty viewer must not open a document at all.
    EXPECT_TRUE(printer.documents.empty()) << "an empty viewer prints nothing";

    std::vector<std::string> memo;
    for (int i = 1; i <= 250; ++i) memo.push_back("line " + std::to_string(i));
    form.setItems("DisplayMemo1", memo);
    dispatch(c, "Print_DisplayClick", "Print_Display");
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& printed = printer.documents[0];
    ASSERT_EQ(printed.size(), 200u);
    EXPECT_EQ(printed.front(), std::string(19, ' ') + "line 1");
    EXPECT_EQ(printed.back(), std::string(19, ' ') + "line 200");
    EXPECT_EQ(form.text("Status1"), " Printout sent to Office: the first 200 of 250 lines, 50 left out");
}

TEST_F(Printout, SetupClearsTheStatusLineAndLetsThePollAskAgain)
{
    form.setText("Status1", "old");
    c.meas.MeasRequestPending = true;
    dispatch(c, "SetupPrinter1Click", "SetupPrinter1");
    EXPECT_EQ(printer.setups, 1);
    EXPECT_EQ(form.text("Status1"), " ");
    // Setup also drops a pending measure request, so the poll sends a new one.
    EXPECT_FALSE(c.meas.MeasRequestPending);
}

} // namespace
} // namespace zw
