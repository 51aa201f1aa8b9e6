/*
 * Tests the binding between form controls and the parameter mirror c.par. TakeForm reads entry
 * texts and list selections into the mirror, replaces entries that do not parse or lie outside
 * their range, and checks dependent pairs against each other. ShowMirror writes the mirror back in
 * display formats and sets visibility, enabled state, captions and hints from the mirror's
 * settings and the checked language. CountsToMvv and mVvToCounts convert between counts and mV/V
 * text. arrangeSetpoints lays out the setpoint page on its own.
 */
#include "params/FormBinding.h"
#include "params/Catalogue.h"
#include "params/PageArrangement.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

using FormBinding = test::ContextFixture;

// One mV/V is 100000 counts, so 123456 gives 1.23456 and 2 gives 200000. Text that is empty, blank
// or not a plain number, such as "12a" or the comma in "1,5", gives "0".
TEST(BridgeText, CountsAndMillivoltPerVolt)
{
    EXPECT_EQ(CountsToMvv("123456"), " 1.23456");
    EXPECT_EQ(CountsToMvv(" -399999 "), "-3.99999");
    EXPECT_EQ(CountsToMvv(""), "0");
    EXPECT_EQ(CountsToMvv("12a"), "0");
    EXPECT_EQ(mVvToCounts("2"), "  200000");
    EXPECT_EQ(mVvToCounts("-0.5"), "  -50000");
    EXPECT_EQ(mVvToCounts("3.99999"), "  399999");
    EXPECT_EQ(mVvToCounts("1,5"), "0");
    EXPECT_EQ(mVvToCounts("  "), "0");
}

TEST_F(FormBinding, EntriesTakeTheirReplacementValues)
{
    // control is the entry typed into, field the catalogue name looked up with entry, and expected
    // the mirror value after TakeForm.
    struct Case {
        const char* control;
        const char* text;
        const char* field;
        double expected;
    };
    // From the cases: NOV outside 100 ... 99999, or empty, becomes 6000. A too small or unreadable
    // CWT becomes 100000, and CWT text is taken in thousandths, so "16.002" gives 16002. An LDW of
    // 4 becomes 0 and an LWT of 4 becomes 200000. An MRA of 1600000 becomes 0, and an unreadable
    // ACA ends at 98100.
    const Case cases[] = {
        {"PNOV1", "99", "NOV", 6000},     {"PNOV1", "100", "NOV", 100},
        {"PNOV1", "99999", "NOV", 99999}, {"PNOV1", "100000", "NOV", 6000},
        {"PNOV1", "", "NOV", 6000},       {"PMRA1", "1600000", "MRA", 0},
        {"ECWT", "9.999", "CWT", 100000}, {"ECWT", "120.000", "CWT", 120000},
        {"ECWT", "16.002", "CWT", 16002}, {"ECWT", " 50.0005", "CWT", 50000},
        {"ECWT", "abc", "CWT", 100000},   {"ELDW", "3.99999", "LDW", 399999},
        {"ELDW", "4", "LDW", 0},          {"ELDW", "-1.5", "LDW", -150000},
        {"ELWT", "4", "LWT", 200000},     {"Etdl1", "x", "TDL", 0},
        {"PACA1", "x", "ACA", 98100},     {"PACA1", "97000", "ACA", 97000},
        {"PTME1", "24", "TMEHour", 24},   {"PTDT3", "99", "TDTYear", 99},
    };
    for (const Case& k : cases) {
        // Every case starts from a fresh mirror with valid dead load and nominal load texts of 0
        // and 2 mV/V, so their pair check does not disturb the field under test.
        c.par = ParamMirror{};
        c.par.parACA = 98100;
        form.setText("ELDW", "0");
        form.setText("ELWT", "2");
        form.setText(k.control, k.text);
        TakeForm(c);
        const auto& e = entry(k.field);
        EXPECT_EQ(double(valueOf(c.par, e)), k.expected) << k.control << " \"" << k.text << "\"";
    }
    // None of these replacements opens a message box; only the pair checks below do.
    EXPECT_TRUE(dialogs.messages.empty());
}

// An hour of 25 and an unreadable month are refused. The mirror keeps 7 and 3, and the entries
// show them again with a leading blank.
TEST_F(FormBinding, ClockPartOutsideItsRangeIsNotTakenAndShownAgain)
{
    c.par.parTMEHour = 7;
    c.par.parTDTMonth = 3;
    form.setText("PTME1", "25");
    form.setText("PTDT2", "x");
    TakeForm(c);
    EXPECT_EQ(c.par.parTMEHour, 7);
    EXPECT_EQ(c.par.parTDTMonth, 3);
    EXPECT_EQ(form.text("PTME1"), " 7");
    EXPECT_EQ(form.text("PTDT2"), " 3");
}

TEST_F(FormBinding, DeadLoadTooCloseToNominalLoadIsReset)
{
    // 0.5 and 0.51 mV/V are 50000 and 51000 counts, only 1000 apart, which is below the 2000 the
    // message names. Both fall back, to 0 and 200000, and are shown again with five decimals.
    form.setText("ELDW", "0.5");
    form.setText("ELWT", "0.51");
    TakeForm(c);
    ASSERT_EQ(dialogs.messages, std::vector<std::string>{" Error: |LWT-LDW| < 2000 "});
    EXPECT_EQ(c.par.parLDW, 0);
    EXPECT_EQ(c.par.parLWT, 200000);
    EXPECT_EQ(form.text("ELDW"), " 0.00000");
    EXPECT_EQ(form.text("ELWT"), " 2.00000");
}

TEST_F(FormBinding, LinearisationPairsMustRiseBelowNov)
{
    // With NOV 3000, LIN1 500 above LIN2 400 resets both LIN values and their texts to 0, while
    // LIM1 500 below LIM2 2999 is kept. Raising LIM2 to 3000, equal to NOV, resets the LIM pair.
    form.setText("PNOV1", "3000");
    form.setText("Elin1", "500");
    form.setText("Elin2", "400");
    form.setText("Elim1", "500");
    form.setText("Elim2", "2999");
    TakeForm(c);
    EXPECT_EQ(c.par.parLIN1, 0);
    EXPECT_EQ(c.par.parLIN2, 0);
    EXPECT_EQ(form.text("Elin1"), "0");
    EXPECT_EQ(form.text("Elin2"), "0");
    EXPECT_EQ(c.par.parLIM1, 500);
    EXPECT_EQ(c.par.parLIM2, 2999);

    form.setText("Elim2", "3000");
    TakeForm(c);
    EXPECT_EQ(c.par.parLIM1, 0);
    EXPECT_EQ(form.text("Elim2"), "0");
}

TEST_F(FormBinding, ClockModeFromItsText)
{
    // The text is matched as it stands. "24h" and "24" give 0, but "24h " with a trailing blank
    // gives 1, as do "12h am", "12h" and empty text; both spellings of 12h pm give 2.
    const std::pair<const char*, int> cases[] = {{"24h", 0},    {"24", 0},  {"12h pm", 2}, {"12hpm", 2},
                                                 {"12h am", 1}, {"12h", 1}, {"24h ", 1},   {"", 1}};
    for (auto [text, mode] : cases) {
        form.setText("PTMM", text);
        TakeForm(c);
        EXPECT_EQ(c.par.parTMM, mode) << '"' << text << '"';
    }
}

TEST_F(FormBinding, SelectionsAreLimitedBeforeVersion73)
{
    // Index 7 is taken as is for version 73, while version 72 stores 5.
    form.setItemIndex("PEDP1", 7);
    c.idn.IdnVersion = 73;
    TakeForm(c);
    EXPECT_EQ(c.par.parEDP, 7);
    c.idn.IdnVersion = 72;
    TakeForm(c);
    EXPECT_EQ(c.par.parEDP, 5);
}

TEST_F(FormBinding, ResolutionMapsBetweenDeviceValueAndList)
{
    // List index and device value differ. RSN 3 is shown at index 0, and the mirror itself becomes
    // 1; index 3 is taken as 10, and RSN 50 is shown at index 5.
    c.par.parRSN = 3;
    ShowMirror(c);
    EXPECT_EQ(form.itemIndex("PRSN1"), 0);
    EXPECT_EQ(c.par.parRSN, 1);

    form.setItemIndex("PRSN1", 3);
    TakeForm(c);
    EXPECT_EQ(c.par.parRSN, 10);
    c.par.parRSN = 50;
    ShowMirror(c);
    EXPECT_EQ(form.itemIndex("PRSN1"), 5);
}

TEST_F(FormBinding, ShowsNumbersInTheirFormats)
{
    // CWT is shown in thousandths (100000 as 100.000), LDW and LWT as mV/V with five decimals, the
    // counter right-aligned, and TMM 2 as its list text.
    c.par.parTCR = 42;
    c.par.parCWT = 100000;
    c.par.parLDW = 10000;
    c.par.parLWT = 210000;
    c.par.parSZA = -12;
    c.par.parAOZ = 178;
    c.par.parTMEHour = 9;
    c.par.parTMM = 2;
    c.par.parNOV = 0;
    ShowMirror(c);
    EXPECT_EQ(form.text("DTCR1"), "    42");
    EXPECT_EQ(form.text("LTCR2"), "Calibration Counter :      42");
    EXPECT_EQ(form.text("ECWT"), "100.000");
    EXPECT_EQ(form.text("ELDW"), " 0.10000");
    EXPECT_EQ(form.text("ELWT"), " 2.10000");
    EXPECT_EQ(form.text("ESZA1"), "    -12");
    EXPECT_EQ(form.text("Laoz"), "AOZ              178");
    EXPECT_EQ(form.text("PTME1"), " 9");
    EXPECT_EQ(form.text("PTMM"), "12h pm");
    // A device without a nominal range shows it, while the mirror takes the usual one.
    EXPECT_EQ(form.text("PNOV1"), "0");
    EXPECT_EQ(c.par.parNOV, 6000);
    // Showing the mirror also records the shown LWT in c.adjust.BackupLWT.
    EXPECT_EQ(c.adjust.BackupLWT, 210000);
}

TEST_F(FormBinding, UnitTextAndNetCaption)
{
    // Each ENU value gives a four-character unit text padded with blanks; 7 gives four blanks.
    const std::pair<int, const char*> units[] = {{0, "*   "}, {3, "lbs "}, {4, "t   "}, {7, "    "}};
    for (auto [enu, unit] : units) {
        c.par.parENU = enu;
        ShowMirror(c);
        EXPECT_EQ(c.par.UnitText, unit) << enu;
    }
    // TAS 0 shows NET and sets NetMode. TAS 1, with Chinese checked, shows the Chinese caption and
    // clears NetMode.
    c.par.parTAS = 0;
    ShowMirror(c);
    EXPECT_EQ(form.text("TAS1"), "NET");
    EXPECT_TRUE(c.meas.NetMode);
    c.par.parTAS = 1;
    form.setChecked("Chinese1", true);
    ShowMirror(c);
    EXPECT_EQ(form.text("TAS1"), "毛重");
    EXPECT_FALSE(c.meas.NetMode);
}

TEST_F(FormBinding, FilterListFollowsFilterMode)
{
    // ASF 7 stays selected while FMD chooses the list: mode 1 starts at 10 Hz and has 2.5 Hz at 7,
    // whereas modes 0 and 2 start at 25 Hz and have 0.125 Hz at 7.
    c.par.parASF = 7;
    for (int fmd : {0, 1, 2}) {
        c.par.parFMD = fmd;
        ShowMirror(c);
        EXPECT_EQ(form.items("PASF1").front(), fmd == 1 ? "    0 = 10    Hz" : "    0 = 25    Hz") << fmd;
        EXPECT_EQ(form.text("PASF1"), fmd == 1 ? "    7 = 2.5   Hz" : "    7 = 0.125 Hz") << fmd;
    }
}

TEST_F(FormBinding, Uart2FunctionShowsItsBoxes)
{
    struct Case {
        int fub;
        bool display;
        bool print;
    };
    // FUB 2 shows only the two print boxes, 4 only the display box, and 3 all three. The second 0
    // checks that boxes shown for 3 are hidden again.
    for (Case k : {Case{0, false, false}, Case{2, false, true}, Case{3, true, true}, Case{0, false, false},
                   Case{4, true, false}}) {
        c.par.parFUB = k.fub;
        ShowMirror(c);
        EXPECT_EQ(form.visible("EDisplayBox1"), k.display) << k.fub;
        EXPECT_EQ(form.visible("ParPrintBox1"), k.print) << k.fub;
        EXPECT_EQ(form.visible("ParPrintSetupBox1"), k.print) << k.fub;
    }
}

TEST_F(FormBinding, TiltDelayOnlyWithTiltSensorButKeptWhileHidden)
{
    // With FIN1 2 the tilt delay entry is hidden, and taking the form still keeps TDL 12. FIN1 3
    // shows the entry and its label with the kept value.
    c.par.parFIN1 = 2;
    c.par.parTDL = 12;
    ShowMirror(c);
    EXPECT_FALSE(form.visible("Etdl1"));
    TakeForm(c);
    EXPECT_EQ(c.par.parTDL, 12);
    c.par.parFIN1 = 3;
    ShowMirror(c);
    EXPECT_TRUE(form.visible("Etdl1"));
    EXPECT_TRUE(form.visible("LTDL1"));
    EXPECT_EQ(form.text("Etdl1"), "12");
}

TEST_F(FormBinding, LegalForTradeLocksTheAdjustment)
{
    // At level 4, LFT 1 disables the adjustment controls, the set-adjust button and reading a
    // parameter file. LFT 0 enables the controls and the button, while SFA1 and LWT1 stay
    // disabled.
    c.access.InternalLevel = 4;
    c.par.parLFT = 1;
    ShowMirror(c);
    for (const char* control : {"PZSE1", "PENU1", "LDWLWTBox1", "WriteLDWLWT1", "LDW1", "CWTBox1", "SZA1"})
        EXPECT_FALSE(form.enabled(control)) << control;
    EXPECT_FALSE(form.enabled("ButtonWriteSetAdjust"));
    EXPECT_FALSE(form.enabled("Readparfile1"));

    c.par.parLFT = 0;
    ShowMirror(c);
    for (const char* control : {"PZSE1", "PENU1", "LDWLWTBox1", "WriteLDWLWT1", "LDW1", "CWTBox1", "SZA1"})
        EXPECT_TRUE(form.enabled(control)) << control;
    EXPECT_FALSE(form.enabled("SFA1"));
    EXPECT_FALSE(form.enabled("LWT1"));
    EXPECT_TRUE(form.enabled("ButtonWriteSetAdjust"));
}

TEST_F(FormBinding, PrinterStringsLoseSurroundingBlanksOnly)
{
    // Blanks and the tab at either end are removed, while the double blank inside is kept.
    form.setText("EPST1", "  Goods  receipt \t");
    TakeForm(c);
    EXPECT_EQ(c.par.parPST1, "Goods  receipt");
}

// A printer string goes out inside "PST0,\"...\";": a ";" typed into it would end that command and
// send the rest as one of its own. Such a string is not taken; the field shows the kept one again.
TEST_F(FormBinding, PrinterStringWithASemicolonIsNotTakenAndShownAgain)
{
    c.par.parPST0 = "Weigh note";
    // The typed PST0 holds a semicolon, so the mirror keeps "Weigh note" and the entry shows it
    // again; PST2, taken in the same call, is unaffected.
    form.setText("EPST0", "x\";LFT1;\"");
    form.setText("EPST2", "Lot 7");
    TakeForm(c);
    EXPECT_EQ(c.par.parPST0, "Weigh note");
    EXPECT_EQ(form.text("EPST0"), "Weigh note");
    EXPECT_EQ(c.par.parPST2, "Lot 7");
}

// An output format the device did not tell shows no entry, and taking the form keeps it unknown
// until the operator chooses one.
TEST_F(FormBinding, UnknownOutputFormatShowsNoEntryUntilOneIsChosen)
{
    // An empty SavedCOF shows as index -1, and TakeForm leaves it empty; choosing index 4 stores
    // 4.
    c.link.SavedCOF.reset();
    ShowMirror(c);
    EXPECT_EQ(form.itemIndex("PCOF1"), -1);
    TakeForm(c);
    EXPECT_EQ(c.link.SavedCOF, std::nullopt);
    form.setItemIndex("PCOF1", 4);
    TakeForm(c);
    EXPECT_EQ(c.link.SavedCOF, 4);
}

// The setpoint page in the three scale-mode layouts, as showing the mirror arranges it.
TEST_F(FormBinding, SetpointsNawiFollowTheInputLists)
{
    // SFU 0 with LIV3's input at index 1 shows the LIV1 box, hides the dosing box, hides LIV1's
    // level fields and shows LIV3's, with captions and hints naming the level and parameter.
    c.par.parSFU = 0;
    c.par.parLIV3Input = 1;
    ShowMirror(c);
    EXPECT_TRUE(form.visible("LIV1box"));
    EXPECT_FALSE(form.visible("DosingBox"));
    EXPECT_FALSE(form.visible("LIV1ONLevel"));
    EXPECT_FALSE(form.visible("LIV1OutputLevel"));
    EXPECT_TRUE(form.visible("LIV1Input"));
    EXPECT_TRUE(form.visible("LIV3ONLevel"));
    EXPECT_TRUE(form.visible("LIV3OutputLevel"));
    EXPECT_EQ(form.text("Lliv31"), "ON_Level");
    EXPECT_EQ(form.hint("LIV3OFFLevel"), "OFF_Level (LIV3, par5)");

    // Checking German and showing again redoes the captions and hints in German.
    form.setChecked("German1", true);
    ShowMirror(c);
    EXPECT_EQ(form.text("Lliv31"), "ON_Pegel");
    EXPECT_EQ(form.hint("LIV4ONLevel"), "ON_Pegel (LIV4, par4)");
}

TEST_F(FormBinding, SetpointsDosingInChinese)
{
    form.setChecked("Chinese1", true);
    // SFU 1 swaps the LIV1 box for the dosing box with Chinese captions. LIV2's input is hidden,
    // and LIV4 shows only its OFF level.
    c.par.parSFU = 1;
    ShowMirror(c);
    EXPECT_FALSE(form.visible("LIV1box"));
    EXPECT_TRUE(form.visible("DosingBox"));
    EXPECT_FALSE(form.visible("LIV2Input"));
    EXPECT_EQ(form.text("Lliv21"), "定量给料目标值");
    EXPECT_EQ(form.text("Lliv22"), "定量给料关断点");
    EXPECT_EQ(form.hint("LIV3ONLevel"), "给料误差+");
    EXPECT_FALSE(form.visible("LIV4ONLevel"));
    EXPECT_TRUE(form.visible("LIV4OFFLevel"));
    EXPECT_EQ(form.text("Lliv42"), "最大开始重量");
}

TEST_F(FormBinding, SetpointsTankFillingInGerman)
{
    form.setChecked("German1", true);
    // SFU 3 keeps the LIV1 box, shows the listed labels and levels, and gives them the German
    // tank-filling captions and hints.
    c.par.parSFU = 3;
    ShowMirror(c);
    EXPECT_TRUE(form.visible("LIV1box"));
    for (const char* control : {"LLIV11", "LIV1ONLevel", "Lliv42", "LIV4OFFLevel"})
        EXPECT_TRUE(form.visible(control));
    EXPECT_FALSE(form.visible("LIV1OutputLevel"));
    EXPECT_EQ(form.text("LLIV11"), "Sollgewicht Tank (T)");
    EXPECT_EQ(form.hint("LIV1ONLevel"), "Tank fuellen, Sollgwicht");
    EXPECT_EQ(form.hint("LIV3ONLevel"), "Toleranz +  Dosieren");
}

TEST_F(FormBinding, NawiShowsOnlyTheLevelsOfSetpointsSwitchedOn)
{
    // arrangeSetpoints needs only the form, the scale mode and the language. With LIV3's input at
    // index 1, LIV3's ON level label is shown and LIV4's is hidden.
    form.setItemIndex("LIV3Input", 1);
    arrangeSetpoints(form, 0, Language::English);
    EXPECT_EQ(form.text("LLIV11"), "ON_Level");
    EXPECT_EQ(form.text("Lliv31"), "ON_Level");
    EXPECT_EQ(form.text("Lliv42"), "OFF_Level");
    EXPECT_EQ(form.hint("LIV3ONLevel"), "ON_Level (LIV3, par4)");
    EXPECT_TRUE(form.visible("Lliv31"));
    EXPECT_FALSE(form.visible("Lliv41"));
}

} // namespace
} // namespace zw
