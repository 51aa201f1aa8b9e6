/*
 * Drives the parameter page's list and button handlers against a simulated device and checks what
 * the window then shows, what the port was sent and what the device holds. Each test starts from
 * SetControlDefaults. pick sets a list's index first and only then runs that list's handler,
 * because a handler is given just the list's name and must read the chosen item from the form.
 * Legal-for-trade changes ask a yes/no question, so its answers are queued in dialogs.answers
 * before the pick. Sent commands are compared only from a write count taken beforehand, so the
 * traffic of connect() never enters a check.
 */
#include "params/PageBehaviours.h"
#include "params/ParamRead.h"
#include "ui/ControlDefaults.h"
#include "unit/SentOrder.h"
#include "unit/SimContextFixture.h"

namespace zw {
namespace {

struct PageBehaviours : test::SimContextFixture {
    // Every control is put into its default state first, so the visibility and texts checked below
    // start from one known layout.
    PageBehaviours() { SetControlDefaults(c); }
    // The operator picks an item; the list's handler runs as the window would run it.
    void pick(const std::string& list, int index, void (*handler)(Context&, std::string_view))
    {
        // The index must be set before the handler runs, since the handler reads the chosen item
        // from the form and not from an argument.
        form.setItemIndex(list, index);
        handler(c, list);
    }
};

TEST_F(PageBehaviours, DosingRelabelsTheSetpointBlocksInChinese)
{
    // The check box is set before the pick because PSFU1Change writes the labels in the language
    // selected at the moment it runs.
    form.setChecked("Chinese1", true);
    pick("PSFU1", 1, PSFU1Change);
    EXPECT_EQ(form.text("Lliv21"), "定量给料目标值");
    EXPECT_EQ(form.text("Lliv22"), "定量给料关断点");
    // After item 1 of PSFU1, the level-switch box gives way to the dosing box, and the second
    // switch's input list is hidden.
    EXPECT_FALSE(form.visible("LIV1box"));
    EXPECT_TRUE(form.visible("DosingBox"));
    EXPECT_FALSE(form.visible("LIV2Input"));
}

TEST_F(PageBehaviours, BackToNawiFollowsTheInputLists)
{
    pick("PSFU1", 1, PSFU1Change);
    // LIV3Input is set without calling its handler. Only the return to item 0 can then show LIV3's
    // ON level, which proves that PSFU1Change reads every input list itself.
    form.setItemIndex("LIV3Input", 1);
    pick("PSFU1", 0, PSFU1Change);
    EXPECT_TRUE(form.visible("LIV1box"));
    EXPECT_FALSE(form.visible("DosingBox"));
    EXPECT_EQ(form.text("LLIV11"), "ON_Level");
    EXPECT_EQ(form.text("Lliv31"), "ON_Level");
    EXPECT_TRUE(form.visible("LIV3ONLevel"));
    EXPECT_FALSE(form.visible("LIV1ONLevel"));

    // Input item 2 shows both the ON level and the output level of switch 1. Item 0 hides its
    // labels again, LLIV12 among them.
    pick("LIV1Input", 2, LIVInputChange);
    EXPECT_TRUE(form.visible("LIV1ONLevel"));
    EXPECT_TRUE(form.visible("LIV1OutputLevel"));
    pick("LIV1Input", 0, LIVInputChange);
    EXPECT_FALSE(form.visible("LLIV12"));
}

TEST_F(PageBehaviours, FilterListFollowsTheFilterMode)
{
    // The mirror's value 7 is set first, so the check can tell that the rebuilt list selects the
    // mirror's item instead of starting at 0.
    c.par.parASF = 7;
    pick("PFMD1", 1, PFMD1Change);
    EXPECT_EQ(form.text("PASF1"), "    7 = 2.5   Hz");
    // Going back to mode 0 rebuilds the items, so the first one reads 25 Hz where mode 1 offered
    // 2.5 Hz at item 7.
    pick("PFMD1", 0, PFMD1Change);
    EXPECT_EQ(form.items("PASF1").front(), "    0 = 25    Hz");
}

TEST_F(PageBehaviours, Uart2FunctionShowsItsBoxes)
{
    struct Case {
        int function;
        bool display, print;
    };
    // Function 4 shows the display box and both printer boxes, 0 shows none of them, and 2 shows
    // only the printer boxes.
    for (const Case& k : {Case{4, true, true}, Case{0, false, false}, Case{2, false, true}}) {
        // Both printer boxes are made visible before each pick, so a hidden box can only come from
        // PFUB1Change and not from the previous case.
        form.setVisible("ParPrintBox1", true);
        form.setVisible("ParPrintSetupBox1", true);
        pick("PFUB1", k.function, PFUB1Change);
        EXPECT_EQ(form.visible("EDisplayBox1"), k.display) << k.function;
        EXPECT_EQ(form.visible("ParPrintBox1"), k.print) << k.function;
        EXPECT_EQ(form.visible("ParPrintSetupBox1"), k.print) << k.function;
    }
}

TEST_F(PageBehaviours, TiltSensorShowsTheTiltDelay)
{
    // Input function 3 shows the tilt delay edit and its label; function 2 hides them again.
    pick("PFIN1", 3, PFIN1Change);
    EXPECT_TRUE(form.visible("Etdl1"));
    EXPECT_TRUE(form.visible("LTDL1"));
    pick("PFIN1", 2, PFIN1Change);
    EXPECT_FALSE(form.visible("Etdl1"));
}

TEST_F(PageBehaviours, AccessLevelAboveTheSetupFilesIsRefused)
{
    // With InternalLevel 2 and the mirror's MAL at 1, item 4 is higher than the setup files allow.
    // The list falls back to the mirror's 1, and the status names zw3185.ini.
    c.access.InternalLevel = 2;
    c.par.parMAL = 1;
    pick("PMAL1", 4, PMAL1Change);
    EXPECT_EQ(form.itemIndex("PMAL1"), 1);
    EXPECT_EQ(form.text("Status1"),
              "  change not allowed,  because of file zw3185.ini (parameter [internal] )");
    // The refusal text follows the language check box as it stands at the pick.
    form.setChecked("German1", true);
    pick("PMAL1", 3, PMAL1Change);
    EXPECT_EQ(form.text("Status1"),
              "  Änderung nicht erlaubt,  siehe File zw3185.ini (parameter [internal] )");
    // Item 2 lies within level 2 and is taken, so the setpoint box becomes usable.
    pick("PMAL1", 2, PMAL1Change);
    EXPECT_TRUE(form.enabled("ParSetpointsBox1"));
}

TEST_F(PageBehaviours, LegalForTradeChangeIsConfirmedWrittenAndLocks)
{
    connect();
    // Level 4 allows the change, and the single queued true answers the confirmation question.
    c.access.InternalLevel = 4;
    c.par.parLFT = 0;
    dialogs.answers = {true};
    const auto before = port.writes().size();
    pick("PLFT1", 1, PLFT1Change);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"you would like to change OIML mode ??"});
    // An empty result means that every listed command was sent in this relative order: the write,
    // the query back of LFT, TCR, TDD1, and a new identification read.
    EXPECT_EQ(test::missingFromOrder(sentSince(before), {"LFT1;", "LFT?;", "TCR?;", "TDD1;", "IDN?;"}), "");
    EXPECT_EQ(c.par.parLFT, 1);
    EXPECT_EQ(device().parameters().get("LFT"), 1);
    // Once the device holds mode 1, the adjust write and the parameter-file load are both
    // disabled.
    EXPECT_FALSE(form.enabled("ButtonWriteSetAdjust"));
    EXPECT_FALSE(form.enabled("Readparfile1"));
}

TEST_F(PageBehaviours, LostAnswerAfterALegalForTradeChangeKeepsTheModeKnownBefore)
{
    connect();
    // The device is set to LFT 1 and then read in full, so the mirror knows mode 1 before the
    // change is tried.
    device().parameters().set("LFT", 1);
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    c.access.InternalLevel = 4;
    dialogs.answers = {true};
    // With the device silent, the query back of LFT gets no answer. The mirror therefore keeps the
    // 1 it knew instead of the requested 0, and LDW1 stays locked as it is for mode 1.
    device().faults().answer = sim::AnswerFault::Silence;
    pick("PLFT1", 0, PLFT1Change);
    EXPECT_EQ(c.par.parLFT, 1);
    EXPECT_FALSE(form.enabled("LDW1"));
}

TEST_F(PageBehaviours, LegalForTradeChangeAnsweredNoGoesBack)
{
    connect();
    c.access.InternalLevel = 4;
    // A false answer declines the change. No LFT command other than the LFT? query may be sent,
    // and the list returns to item 0, the mirror's mode.
    dialogs.answers = {false};
    const auto before = port.writes().size();
    pick("PLFT1", 2, PLFT1Change);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"you would like to change NTEP mode ??"});
    for (const auto& text : sentSince(before))
        EXPECT_TRUE(text.rfind("LFT", 0) != 0 || text == "LFT?;") << text;
    EXPECT_EQ(form.itemIndex("PLFT1"), 0);
}

TEST_F(PageBehaviours, DeviceButtons)
{
    connect();
    // Each button is measured from a fresh write count, so one button's traffic never mixes with
    // the next.
    std::size_t before = port.writes().size();
    form.setItemIndex("PPRT1", 3);
    // The printer item 3 is sent as PRT3.
    Button_write_prtClick(c, "Button_write_prt");
    // Every store gives the device its own output format for it, never the program's 2.
    EXPECT_EQ(sentSince(before), (std::vector<std::string>{"PRT3;", "COF4;", "TDD1;", "COF2;"}));
    EXPECT_EQ(device().storedParameters().get("COF"), 4);

    before = port.writes().size();
    // Print sends nothing but SHC;.
    ButtonPrintClick(c, "ButtonPrint");
    EXPECT_EQ(sentSince(before), std::vector<std::string>{"SHC;"});

    before = port.writes().size();
    // B_CSN leads with CSN; and leaves the page list usable afterwards.
    B_CSNClick(c, "B_CSN");
    EXPECT_EQ(sentSince(before).front(), "CSN;");
    EXPECT_TRUE(form.enabled("functionp"));

    before = port.writes().size();
    form.setItemIndex("PSFU1", 2);
    form.setItemIndex("PMAL1", 3);
    // The Scale write sends the page's SFU and MAL, taken from list indexes 2 and 3, after the
    // address and the DPW and SPW commands, and then stores with format 4. Only the first eight
    // writes are fixed; later ones are not checked.
    ButtonWriteSetScaleClick(c, "ButtonWriteSetScale");
    const auto sent = sentSince(before);
    const std::vector<std::string> start(sent.begin(), sent.begin() + 8);
    EXPECT_EQ(start, (std::vector<std::string>{"S01;", "DPW47193;", "SPW47193;", "SFU2;", "MAL3;", "COF4;",
                                               "TDD1;", "COF2;"}));
    EXPECT_EQ(device().parameters().get("SFU"), 2);
    EXPECT_EQ(device().storedParameters().get("COF"), 4);
}

TEST_F(PageBehaviours, DeviceButtonsDoNothingWithoutALink)
{
    // Without connect() there is no link, so none of the four handlers may write to the port or
    // ask a question.
    Button_write_prtClick(c, "Button_write_prt");
    ButtonPrintClick(c, "ButtonPrint");
    B_CSNClick(c, "B_CSN");
    PLFT1Change(c, "PLFT1");
    EXPECT_TRUE(port.writes().empty());
    EXPECT_TRUE(dialogs.questions.empty());
}

} // namespace
} // namespace zw
