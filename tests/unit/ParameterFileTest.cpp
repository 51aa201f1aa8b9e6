/*
 * Covers the parameter file: parseIntegerText's rules for numeric lines, formatParameterFile's
 * fixed layout of 173 lines, where each bracketed header is followed by one value line, and
 * readParameterFile's handling of damaged, cut, overlong and binary input. The menu tests run
 * Writeparfile1Click and Readparfile1Click against a simulated device with scripted file dialogs.
 * They check what reaches the device, the mirror, the form and the status line, and which messages
 * appear. sampleMirror and sampleFile supply a set whose values sit at edges: fractions, blanks,
 * negatives, and the largest day, month and hour.
 */
#include "files/ParameterFile.h"
#include "files/IntegerText.h"
#include "files/ParameterFileMenu.h"
#include "files/TextLines.h"
#include "params/FormBinding.h"
#include "params/ParamRead.h"
#include "ui/ControlDefaults.h"
#include "unit/SentOrder.h"
#include "unit/SimContextFixture.h"

#include <sys/stat.h>

namespace zw {
namespace {

TEST(IntegerText, TheFilesIntegerRule)
{
    // Each case pairs a text with its parsed value, or with nullopt where the text is refused.
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Leading blanks and one sign are allowed, but trailing or inner blanks are not; $, 0x, 0X and
    // a leading x mark hexadecimal; $FFFFFFFF wraps to -1, while decimal 2147483648, past the int
    // range, is refused.
    for (const Case& k : {Case{"12", 12}, Case{"  12", 12}, Case{"+12", 12}, Case{"-12", -12}, Case{"$C", 12},
                          Case{"0xC", 12}, Case{"0Xc", 12}, Case{"x0c", 12}, Case{"$FFFFFFFF", -1},
                          Case{"2147483647", 2147483647}, Case{"12 ", std::nullopt}, Case{"", std::nullopt},
                          Case{"1 2", std::nullopt}, Case{"2147483648", std::nullopt},
                          Case{"0x", std::nullopt}, Case{"12a", std::nullopt}, Case{"--1", std::nullopt}})
        EXPECT_EQ(parseIntegerText(k.text), k.value) << '"' << k.text << '"';
}

ParamMirror sampleMirror()
{
    // Fields not set here keep ParamMirror's defaults.
    ParamMirror m;
    m.parNOV = 3000;
    m.parDPT = 2;
    // The file drops fractions toward zero: 12.75 is written as 12, and -200001.5 as -200001.
    m.parSZA = 12.75;
    m.parSFA = -200001.5;
    m.parLDW = 10000;
    m.parLWT = 210000;
    // Blanks at both ends check that the file keeps them; an empty PST2 checks the empty value
    // line.
    m.parPST0 = " Line with blanks ";
    m.parPST2 = "";
    m.parTDTDay = 31;
    m.parTDTMonth = 12;
    m.parTMEHour = 24;
    m.parESC9 = 27;
    m.parLIV4Off = -4800;
    m.parTAD = 99999;
    m.parBFL1 = 13;
    return m;
}

std::string sampleFile(const ParamMirror& m)
{
    return formatParameterFile(
        {m, 3, 17, "ZW3185,0012345,P73", "/p/par/a.par", "12.12.2026    16:55:03", "Line 3"});
}

TEST(ParameterFile, LayoutLineByLine)
{
    const auto lines = splitLines(sampleFile(sampleMirror()));
    // 173 lines: the title, the date line, 85 header-and-value pairs from IDN to TAD, and the end
    // line.
    ASSERT_EQ(lines.size(), 173u);
    // Each header carries the 1-based number of its own line, so "[21 SZA]" sits at index 20 with
    // its value at 21.
    EXPECT_EQ(lines[0], "[01 Parameterfile ZW3185_PANEL :/p/par/a.par]");
    EXPECT_EQ(lines[1], "12.12.2026    16:55:03   Line 3");
    EXPECT_EQ(lines[2], "[03 IDN]");
    EXPECT_EQ(lines[3], "ZW3185,0012345,P73");
    EXPECT_EQ(lines[4], "[05 COF]");
    EXPECT_EQ(lines[5], "3");
    EXPECT_EQ(lines[6], "[07 ADR]");
    EXPECT_EQ(lines[7], "17");
    EXPECT_EQ(lines[20], "[21 SZA]");
    EXPECT_EQ(lines[21], "12");
    EXPECT_EQ(lines[23], "-200001");
    EXPECT_EQ(lines[80], "[81 PST0]");
    EXPECT_EQ(lines[81], " Line with blanks ");
    EXPECT_EQ(lines[98], "[99 ESC0]");
    EXPECT_EQ(lines[100], "[101 ESC1]");
    EXPECT_EQ(lines[132], "[133 i_liv1input]");
    EXPECT_EQ(lines[171], "99999");
    EXPECT_EQ(lines[172], "[173 END File ZW3185-Panel :  ZW3185_Panel  V1.0.8]");
    // Lines end in CRLF.
    EXPECT_NE(sampleFile(sampleMirror()).find("]\r\n"), std::string::npos);
}

// A line break in any text would add lines and shift every key after it: the reader would then
// take a header for a printer text and the transfer would send it to the device.
TEST(ParameterFile, TextsWithLineBreaksKeepTheLayout)
{
    ParamMirror m = sampleMirror();
    // CR, LF, tab and DEL each become one blank, so "top\r\n[81 PST0]" becomes "top", two blanks
    // and the false header, all kept inside PST0's single value line.
    m.parPST0 = "top\r\n[81 PST0]";
    m.parPST1 = "a\tb\x7F";
    const std::string text = formatParameterFile(
        {m, 3, 17, "ZW3185,\r0012345,P73", "/p/par\n/a.par", "12.12.2026    16:55:03", "Line\n3"});
    const auto lines = splitLines(text);
    ASSERT_EQ(lines.size(), 173u);
    EXPECT_EQ(lines[0], "[01 Parameterfile ZW3185_PANEL :/p/par /a.par]");
    EXPECT_EQ(lines[1], "12.12.2026    16:55:03   Line 3");
    EXPECT_EQ(lines[3], "ZW3185, 0012345,P73");
    EXPECT_EQ(lines[81], "top  [81 PST0]");
    EXPECT_EQ(lines[83], "a b ");
    ParamMirror read;
    std::optional<int> savedCof = 0;
    // Reading the cleaned file back finds every key in its place.
    EXPECT_TRUE(readParameterFile(text, read, savedCof).badKeys.empty());
}

TEST(ParameterFile, ReadBackRestoresEveryKeyButAddressAndAdjustment)
{
    const ParamMirror written = sampleMirror();
    ParamMirror read;
    // LDW and LWT are preset to 1 and 2 to show that the reader only checks these lines and leaves
    // the mirror's values.
    read.parLDW = 1;
    read.parLWT = 2;
    std::optional<int> savedCof = 0;
    const ParameterFileRead result = readParameterFile(sampleFile(written), read, savedCof);
    EXPECT_TRUE(result.badKeys.empty());
    EXPECT_EQ(result.idnLine, "ZW3185,0012345,P73");
    // The file's output format comes back through savedCof, not through the mirror.
    EXPECT_EQ(savedCof, 3);
    EXPECT_EQ(read.parNOV, 3000);
    EXPECT_EQ(read.parSZA, 12); // the fraction is not kept
    EXPECT_EQ(read.parSFA, -200001);
    EXPECT_EQ(read.parLDW, 1); // checked, not taken
    EXPECT_EQ(read.parLWT, 2);
    EXPECT_EQ(read.parPST0, " Line with blanks ");
    EXPECT_EQ(read.parTMEHour, 24);
    EXPECT_EQ(read.parTDTMonth, 12);
    EXPECT_EQ(read.parLIV4Off, -4800);
    EXPECT_EQ(read.parTAD, 99999);
    EXPECT_EQ(read.parBFL1, 13);
}

TEST(ParameterFile, DamagedFilesReportTheirKeysAndKeepTheRest)
{
    std::vector<std::string> lines = splitLines(sampleFile(sampleMirror()));
    // Index 5 is COF's value; the trailing blank fails the integer rule, as in the IntegerText
    // cases.
    lines[5] = "3 ";                    // COF with a trailing blank
    lines[57] = "$1F";                  // MAL in hexadecimal is fine
    lines[87] = "40";                   // TDT1: no day 40
    lines[133] = std::string(600, '7'); // i_liv1input far too long
    lines[135] = "x";                   // i_liv1output
    std::string text;
    // LF-only line ends are read the same as CRLF.
    for (const auto& l : lines) text += l + "\n"; // LF line ends
    ParamMirror m;
    m.parTDTDay = 5;
    std::optional<int> savedCof = 9;
    const ParameterFileRead result = readParameterFile(text, m, savedCof);
    // Bad keys are listed in file order, by key name without the header's prefix, so i_liv1input
    // is reported as liv1input.
    EXPECT_EQ(result.badKeys, (std::vector<std::string>{"COF", "TDT1", "liv1input", "liv1output"}));
    // A refused line changes nothing: savedCof stays 9, and a refused TDT1 leaves the day at 5.
    EXPECT_EQ(savedCof, 9);
    EXPECT_EQ(m.parTDTDay, 5);
    EXPECT_EQ(m.parMAL, 31);
    EXPECT_EQ(m.parNOV, 3000);

    // A short file: every key from the missing part on, and PST lines past the end, are reported.
    lines.resize(90);
    text.clear();
    for (const auto& l : lines) text += l + "\r\n";
    const auto shortRead = readParameterFile(text, m, savedCof);
    EXPECT_EQ(shortRead.badKeys.size(), 2u + 41u) << ::testing::PrintToString(shortRead.badKeys);
    EXPECT_EQ(shortRead.badKeys[2], "TDT3");

    // Garbage: no crash, every key reported.
    std::string binary(3000, '\0');
    // The bytes cycle through all values, nulls included; the reader has to report them, not
    // crash.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 37);
    ParamMirror untouched;
    const auto garbage = readParameterFile(binary, untouched, savedCof);
    EXPECT_GT(garbage.badKeys.size(), 70u);
}

// The output format goes back to the device and is stored there: only one the device has is taken.
// A file written while the format was unknown holds an empty line, which leaves the device its own.
// A printer text goes onto the wire inside its command: a ";" would start a command of its own.
TEST(ParameterFile, OutputFormatOutsideTheDevicesAndTextsWithSemicolonsAreRefused)
{
    // Each case replaces one line: index 5 holds COF's value, and indices 81 and 83 those of PST0
    // and PST1.
    struct Case {
        int line;
        const char* value;
        const char* badKey; // "" when taken
        std::optional<int> savedCof;
    };
    // COF 0 to 4 is taken. 7 and negative values are reported and leave savedCof at 1. An empty or
    // blank line is not reported and also leaves it at 1. A ";" refuses the whole printer text.
    const Case cases[] = {
        {5, "4", "", 4},     {5, "0", "", 0},           {5, "7", "COF", 1},
        {5, "-5", "COF", 1}, {5, "-1", "COF", 1},       {5, "", "", 1},
        {5, " ", "", 1},     {81, "a;LFT1", "PST0", 3}, {83, "x;SQZ4,864", "PST1", 3},
    };
    for (const Case& k : cases) {
        std::vector<std::string> lines = splitLines(sampleFile(sampleMirror()));
        lines[static_cast<std::size_t>(k.line)] = k.value;
        ParamMirror m;
        std::optional<int> savedCof = 1;
        const ParameterFileRead read = readParameterFile(joinLines(lines), m, savedCof);
        const std::vector<std::string> expected =
            *k.badKey ? std::vector<std::string>{k.badKey} : std::vector<std::string>{};
        EXPECT_EQ(read.badKeys, expected) << '"' << k.value << '"';
        EXPECT_EQ(savedCof, k.savedCof) << '"' << k.value << '"';
        // In no case does a ";" reach the mirror's printer texts.
        EXPECT_EQ(m.parPST0.find(';'), std::string::npos);
        EXPECT_EQ(m.parPST1.find(';'), std::string::npos);
    }

    // Unknown is written as the empty line.
    const auto lines = splitLines(formatParameterFile(
        {sampleMirror(), std::nullopt, 17, "ZW3185,0012345,P73", "/p/a.par", "12.12.2026    16:55:03", ""}));
    EXPECT_EQ(lines[5], "");
}

// Past the end of a cut file nothing is taken, not even a number that stands where a header
// belongs; what follows the end line is not part of the set and is reported.
TEST(ParameterFile, DamagedEndsGiveNothing)
{
    std::vector<std::string> lines = splitLines(sampleFile(sampleMirror()));
    // Cutting the file to 171 lines removes TAD's value and the end line; 4711 stands where TAD's
    // header belongs.
    lines.resize(171);
    lines[170] = "4711"; // where TAD's header belongs, its value line gone
    ParamMirror m;
    std::optional<int> savedCof = 0;
    auto read = readParameterFile(joinLines(lines), m, savedCof);
    // Only TAD is reported, and its field keeps the default, because a number in a header's place
    // is not read as a header.
    EXPECT_EQ(read.badKeys, std::vector<std::string>{"TAD"});
    EXPECT_EQ(m.parTAD, ParamMirror{}.parTAD);
    EXPECT_FALSE(read.textAfterEnd);

    const std::string whole = sampleFile(sampleMirror());
    // Blank lines after the end line do not count as text after the end.
    EXPECT_FALSE(readParameterFile(whole + "\r\n \r\n", m, savedCof).textAfterEnd);
    // Text after the end line sets textAfterEnd but adds no bad key.
    read = readParameterFile(whole + "junk\r\n", m, savedCof);
    EXPECT_TRUE(read.textAfterEnd);
    EXPECT_TRUE(read.badKeys.empty());
}

struct ParameterFileMenu : test::SimContextFixture {
    ParameterFileMenu()
    {
        SetControlDefaults(c);
        // A fixed date and time make the date line of written files predictable.
        c.dateTime.shortDate = [] { return std::string("12.12.2026"); };
        c.dateTime.longTime = [] { return std::string("16:55:03"); };
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(ParameterFileMenu, StoringAppendsTheExtensionWhenTheFileNameHasNoDot)
{
    std::filesystem::create_directories(dir / "v1.2");
    // The first name has no dot; the second has a dot only in its directory name. Both get .par
    // appended.
    dialogs.files = {path("set"), path("v1.2/set")};
    // The first prompt for the header text offers an empty text; the second offers the earlier
    // answer, "first".
    header.answers = {"first"};
    Writeparfile1Click(c, "Writeparfile1");
    EXPECT_TRUE(fileExists(path("set.par")));
    EXPECT_EQ(dialogs.messages.back(), "Write Parameters in File OK!");
    EXPECT_EQ(dialogs.fileRequests[0].title, "Store ZW parameters in file *.par");
    EXPECT_EQ(dialogs.fileRequests[0].filter, " Parameter File (*.par) |*.par");
    Writeparfile1Click(c, "Writeparfile1");
    EXPECT_TRUE(fileExists(path("v1.2/set.par")));
    EXPECT_EQ(header.offered, (std::vector<std::string>{"", "first"}));
    EXPECT_EQ(splitLines(*readFileText(path("set.par")).text)[1], "12.12.2026    16:55:03   first");
}

TEST_F(ParameterFileMenu, StoredSetLoadsBackIntoThePages)
{
    connect();
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    const ParamMirror stored = c.par;
    // The same file is chosen for storing and for loading.
    dialogs.files = {path("round.par"), path("round.par")};
    Writeparfile1Click(c, "Writeparfile1");

    // Another device's set in the pages, no link: loading fills pages and mirror only.
    c.link.CommActive = false;
    // An empty mirror with marked adjustment values shows which fields loading fills.
    c.par = ParamMirror{};
    c.par.parLDW = 1234;
    c.par.parLWT = 5678;
    ShowMirror(c);
    Readparfile1Click(c, "Readparfile1");
    // gtest streams the message only on failure, and only then is the list non-empty, so front()
    // is defined.
    EXPECT_TRUE(parameterDifferences(stored, c.par).empty())
        << parameterDifferences(stored, c.par).front().key;
    // A file never changes the adjustment.
    EXPECT_EQ(c.par.parLDW, 1234);
    EXPECT_EQ(c.par.parLWT, 5678);
    // Loading without a link adds no message; the only one comes from storing.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Write Parameters in File OK!"});
}

TEST_F(ParameterFileMenu, UnwritableFileIsReported)
{
    // The directory does not exist, so the message carries the path and the system's error text.
    dialogs.files = {path("missing/set.par")};
    Writeparfile1Click(c, "Writeparfile1");
    EXPECT_EQ(dialogs.messages.back(),
              "Error writing File *.par\n" + path("missing/set.par") + ": No such file or directory");
}

TEST_F(ParameterFileMenu, LoadingWithoutLinkFillsThePagesOnly)
{
    ParamMirror m = sampleMirror();
    m.parNOV = 4500;
    writeFile(path("a.par"), sampleFile(m));
    dialogs.files = {path("a.par")};
    Readparfile1Click(c, "Readparfile1");
    EXPECT_EQ(c.par.parNOV, 4500);
    EXPECT_EQ(form.text("PNOV1"), "4500");
    // Without a link, the file's identification line is taken and IdnVersion is set from it, while
    // the LIDN0 label keeps its unconnected text.
    EXPECT_EQ(c.idn.IdnText, "ZW3185,0012345,P73");
    EXPECT_EQ(c.idn.IdnVersion, 73);
    EXPECT_EQ(form.text("LIDN0"), "IDN :");
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ParameterFileMenu, LegalForTradeFileAsksBeforeWriting)
{
    connect();
    ParamMirror m = sampleMirror();
    m.parLFT = 1;
    writeFile(path("lft.par"), sampleFile(m));
    dialogs.files = {path("lft.par")};
    // The question about overwriting in legal-for-trade mode is answered no.
    dialogs.answers = {false};
    const auto before = port.writes().size();
    Readparfile1Click(c, "Readparfile1");
    EXPECT_EQ(
        dialogs.questions,
        std::vector<std::string>{"Legal for trade mode is active. Should the parameters be overwritten ?"});
    EXPECT_EQ(c.par.parLFT, 1);
    // Declining sends nothing to the device.
    EXPECT_TRUE(sentSince(before).empty());
    // The device's own identification stays while connected.
    EXPECT_EQ(c.idn.IdnText, device().config().idn);
}

TEST_F(ParameterFileMenu, LoadedFileReachesEveryGroupWhateverPageWasPressedLast)
{
    connect();
    c.par.ParamGroup = 1; // the Setup Print page's button was the last one
    ReadIdentificationAndParameters(c);
    ParamMirror m = sampleMirror();
    m.parNOV = 4500; // Measurement page
    m.parFUB = 1;    // UART2 page
    writeFile(path("all.par"), sampleFile(m));
    dialogs.files = {path("all.par")};
    const auto before = port.writes().size();
    // Loading writes every group whatever ParamGroup holds, then reads them all back; the queries
    // below come from groups on different pages.
    Readparfile1Click(c, "Readparfile1");
    EXPECT_EQ(device().parameters().get("NOV"), 4500);
    EXPECT_EQ(device().parameters().get("FUB"), 1);
    const auto sent = sentSince(before);
    for (const char* query : {"NOV?;", "FUB?;", "PST0?;", "FIN1?;", "LIV1?;"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), query), sent.end()) << query << " not read back";
    // ParamGroup is back at the page pressed last.
    EXPECT_EQ(c.par.ParamGroup, 1);
}

// A file that switches the device to legal-for-trade mode arrives whole: the legal-for-trade
// parameters go out while the device is still industrial, LFT after them.
TEST_F(ParameterFileMenu, LegalForTradeFileWritesTheWholeSetBeforeLftGoesOn)
{
    connect();
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    ParamMirror m = sampleMirror();
    m.parLFT = 1;
    m.parNOV = 4500;
    m.parLIN1 = 120;
    writeFile(path("lft.par"), sampleFile(m));
    dialogs.files = {path("lft.par")};
    dialogs.answers = {true};
    const auto before = port.writes().size();
    Readparfile1Click(c, "Readparfile1");
    EXPECT_EQ(device().parameters().get("LFT"), 1);
    EXPECT_EQ(device().parameters().get("NOV"), 4500);
    const auto sent = sentSince(before);
    // An empty result means NOV4500; and LFT1; were both sent, NOV first.
    EXPECT_EQ(test::missingFromOrder(sent, {"NOV4500;", "LFT1;"}), "");
    // The adjustment's LDW is sent as well.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "LDW10000;"), sent.end());
    // No message, because nothing of the set was skipped.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
}

TEST_F(ParameterFileMenu, DeviceAlreadyLegalForTradeNamesWhatWasNotWritten)
{
    connect();
    device().parameters().set("LFT", 1);
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    ParamMirror m = sampleMirror();
    m.parLFT = 1;
    m.parNOV = 4500;
    writeFile(path("lft.par"), sampleFile(m));
    dialogs.files = {path("lft.par")};
    dialogs.answers = {true};
    Readparfile1Click(c, "Readparfile1");
    // With the device already in LFT 1, these keys are left out, and a single message names them;
    // the status line shows the same text.
    const std::string skipped = " legal for trade mode, not written: NOV, ENU, DPT, MDT, MRA, MRB, ZTR, ZSE, "
                                "RSN, ACA, ACU, CWT, LDW, LWT, LIN1, LIM1, LIN2, LIM2";
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{skipped});
    EXPECT_EQ(form.text("Status1"), skipped);
    // NOV keeps the device's own value.
    EXPECT_NE(device().parameters().get("NOV"), 4500);
}

// Files no valid parameter file looks like are refused before they can block the program or fill
// its memory, with one message that names the file and what is wrong with it: an empty or binary
// file is not 84 bad values.
TEST_F(ParameterFileMenu, OddFilesAreRefusedWithTheReason)
{
    ::mkfifo(path("fifo.par").c_str(), 0600);
    // Each file is odd in a different way: a FIFO, a link to /dev/zero, ten million line breaks,
    // an empty file, one of blank lines only, and one starting with binary bytes.
    std::filesystem::create_symlink("/dev/zero", path("zero.par"));
    writeFile(path("huge.par"), std::string(10'000'000, '\n'));
    writeFile(path("empty.par"), "");
    writeFile(path("blank.par"), "\r\n  \r\n");
    writeFile(path("image.par"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& k :
         {Case{"fifo.par", "Error opening File *.par\n@: not a regular file"},
          Case{"zero.par", "Error opening File *.par\n@: not a regular file"},
          Case{"huge.par", "Error opening File *.par\n@: file too long (more than 65536 bytes)"},
          Case{"empty.par", "Error reading File *.par\n@: the file is empty"},
          Case{"blank.par", "Error reading File *.par\n@: the file is empty"},
          Case{"image.par", "Error reading File *.par\n@: the file holds binary data, not text"}}) {
        // Messages are cleared each round, so every case has to produce exactly one.
        dialogs.messages.clear();
        dialogs.files = {path(k.name)};
        c.par.parNOV = 1234;
        Readparfile1Click(c, "Readparfile1");
        std::string message = k.message;
        // @ marks where the file's path goes.
        message.replace(message.find('@'), 1, path(k.name));
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{message});
        // NOV is unchanged: a refused file leaves the mirror as it was.
        EXPECT_EQ(c.par.parNOV, 1234);
    }
}

TEST(TextLines, ReadsAsMuchAsAValidFileHolds)
{
    const auto dir = test::freshTestDir("zw3185-lines-");
    // A file of exactly MaxTextFileBytes is read whole; one byte more is refused and gives no
    // text.
    test::writeTextFile(dir / "full", std::string(MaxTextFileBytes, 'x'));
    test::writeTextFile(dir / "over", std::string(MaxTextFileBytes + 1, 'x'));
    EXPECT_EQ(readFileText((dir / "full").string()).text->size(), MaxTextFileBytes);
    EXPECT_FALSE(readFileText((dir / "over").string()).text);
    // A missing file gives the system's error text.
    EXPECT_EQ(readFileText((dir / "none").string()).error, "No such file or directory");
    std::filesystem::remove_all(dir);
}

TEST_F(ParameterFileMenu, TextAfterTheEndLineIsNamedInTheStatusLine)
{
    // Two lines follow the end line; the set itself is still loaded.
    writeFile(path("long.par"), sampleFile(sampleMirror()) + "[175 more]\r\n1\r\n");
    dialogs.files = {path("long.par")};
    Readparfile1Click(c, "Readparfile1");
    EXPECT_EQ(c.par.parNOV, 3000);
    // The status line names the end line's number, 173.
    EXPECT_EQ(form.text("Status1"), " file goes on after line 173, the rest was not read");
}

TEST_F(ParameterFileMenu, MissingFileIsNamedInTheStatusLine)
{
    dialogs.files = {path("none.par")};
    Readparfile1Click(c, "Readparfile1");
    EXPECT_EQ(form.text("Status1"), " file does not exist");
}

} // namespace
} // namespace zw
