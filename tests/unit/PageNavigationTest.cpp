/*
 * Checks NewFunctionP, the handler of the functionp page list, against a scripted port that is
 * open but answers only when a test tells it to. goTo sets the list index and runs the handler, as
 * the window would. The tests cover which menus and buttons each page enables, whether measurement
 * polling and the timer run, and the wait after a page change. They also cover the Commander page:
 * on entry it gives the device its saved output format, and on leaving it reads the format back
 * and sends COF2 again.
 */
#include "ui/PageNavigation.h"
#include "params/FormBinding.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

struct PageNavigation : test::ContextFixture {
    // The port is opened with no settings so that writes are recorded. CommActive stays as each
    // test sets it.
    PageNavigation() { port.Open({}); }
    void goTo(int page)
    {
        form.setItemIndex("functionp", page);
        NewFunctionP(c);
    }
};

TEST_F(PageNavigation, OptionsMenuOnlyOnSelectPageWithoutLink)
{
    // Option1 is enabled only on the select page and only without a link; every other combination
    // disables it.
    for (bool linked : {true, false}) {
        c.link.CommActive = linked;
        for (int page : {MeasurePage, ParameterPage, DisplayPage, SelectPage}) {
            goTo(page);
            EXPECT_EQ(form.enabled("Option1"), page == SelectPage && !linked) << page << linked;
        }
    }
    // The status after the last change, the select page without a link, shows the program's
    // identification line.
    EXPECT_EQ(form.text("Status1"), " KVR  :  ZW3185_Panel  V1.0.8");
}

TEST_F(PageNavigation, MeasurePageStartsPolling)
{
    // MaxValue starts at a value that is not cleared, so the check proves that entering the
    // measure page resets it.
    c.meas.MaxValue = 5;
    goTo(MeasurePage);
    EXPECT_TRUE(c.meas.MeasPolling);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(c.meas.MaxValue, MaxValueCleared);
    EXPECT_EQ(c.page.ActivePage, MeasurePage);

    // Leaving for the display page stops both the polling and the timer. That page offers writing
    // a parameter file but not the options menu.
    goTo(DisplayPage);
    EXPECT_FALSE(c.meas.MeasPolling);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(form.enabled("Option1"));
    EXPECT_TRUE(form.enabled("Writeparfile1"));
}

// Loading a parameter file writes the set into the device: the menu offers it only above access
// level 0, outside legal-for-trade mode and on the pages with the file menu, whether a page change
// or a transfer of the variables into the form came last.
TEST_F(PageNavigation, ParameterFileLoadOnlyWhereTheAccessRulesAllowIt)
{
    struct Case {
        int level;
        int lft;
        int page;
        bool offered;
    };
    for (const Case& k :
         {Case{0, 0, SelectPage, false}, Case{0, 0, ParameterPage, false}, Case{1, 0, SelectPage, true},
          Case{1, 0, ParameterPage, true}, Case{1, 0, DisplayPage, true}, Case{1, 0, MeasurePage, false},
          Case{1, 1, SelectPage, false}, Case{ServiceCode, 1, ParameterPage, false}}) {
        // ServiceCode with LFT 1 shows that no access level overrides legal-for-trade mode.
        c.access.InternalLevel = k.level;
        c.par.parLFT = k.lft;
        goTo(k.page);
        EXPECT_EQ(form.enabled("Readparfile1"), k.offered) << "page change " << k.level << k.lft << k.page;
        // ShowMirror is run after the page change, so each case checks the same rule on both paths
        // that set Readparfile1.
        ShowMirror(c);
        EXPECT_EQ(form.enabled("Readparfile1"), k.offered) << "transfer " << k.level << k.lft << k.page;
    }
}

TEST_F(PageNavigation, AdjustSubPageShowsTheInternalValueUntilLeft)
{
    // Sub-page 9 is chosen before the page change, so that the change itself turns on the adjust
    // view.
    form.setItemIndex("PageControlParameters1", 9);
    goTo(ParameterPage);
    EXPECT_TRUE(c.meas.AdjustViewActive);
    EXPECT_TRUE(c.meas.ParameterPageActive);
    // Going to any other page clears both flags.
    goTo(MeasurePage);
    EXPECT_FALSE(c.meas.AdjustViewActive);
    EXPECT_FALSE(c.meas.ParameterPageActive);
}

TEST_F(PageNavigation, ChangeWaitsByOutputRate)
{
    c.par.parICR = 3;
    const auto start = clock.nowMs();
    goTo(DisplayPage);
    // The wait is measured on the fixture clock, so the 250 ms for parICR 3 is simulated time, not
    // real time.
    EXPECT_EQ(clock.nowMs() - start, 250);
}

TEST_F(PageNavigation, CommanderGivesTheDeviceItsFormatAndTakesItBack)
{
    // The port answers every query with 3, so reading the format back on leaving gives parCOF 3.
    c.link.CommActive = true;
    c.link.DeviceAddress = 4;
    c.link.SavedCOF = 4;
    port.answerQueries("3\r\n");
    goTo(CommanderPage);
    // On entry, COF4;, the saved format, is sent between two selections of address 4, so the
    // device talks in its own format while the commander is open.
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"S04;", "COF4;", "S04;"}));
    EXPECT_TRUE(c.page.CommanderOpen);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(form.text("Status1"),
              " COM-Port open,  baudrate : 9600 baud,    do not use baudrate command (BDR) ");

    const auto before = port.sent().size();
    goTo(SelectPage);
    std::vector<std::string> leaving;
    // Only the writes made after entering are collected. Leaving selects the device, asks COF?,
    // selects again and reads the identification; it sends COF2; somewhere and ends with a
    // selection.
    for (auto i = before; i < port.sent().size(); ++i) leaving.push_back(port.sent()[i].text);
    ASSERT_GE(leaving.size(), 4u);
    EXPECT_EQ(leaving[0], "S04;");
    EXPECT_EQ(leaving[1], "COF?;");
    EXPECT_EQ(leaving[2], "S04;");
    EXPECT_EQ(leaving[3], "IDN?;");
    EXPECT_EQ(leaving.back(), "S04;");
    EXPECT_NE(std::find(leaving.begin(), leaving.end(), "COF2;"), leaving.end());
    EXPECT_EQ(c.par.parCOF, 3);
    EXPECT_FALSE(c.page.CommanderOpen);
    EXPECT_FALSE(form.visible("CMNDMemo1"));
}

TEST_F(PageNavigation, CommanderWithoutOpenPortPointsToInitCom)
{
    // With the port closed, the commander page points to Init COM and keeps the command memo
    // disabled.
    port.Close();
    goTo(CommanderPage);
    EXPECT_EQ(form.text("Status1"), " COM-Port not open, --> Init COM");
    EXPECT_TRUE(form.enabled("InitCOM"));
    EXPECT_FALSE(form.enabled("CMNDMemo1"));
}

TEST_F(PageNavigation, LegalForTradeDisablesBothAdjustmentSteps)
{
    // LDW1 follows the legal-for-trade mode. In both modes SZA1 stays enabled, while LWT1 and SFA1
    // stay disabled.
    for (int lft : {0, 1}) {
        c.par.parLFT = lft;
        goTo(ParameterPage);
        EXPECT_EQ(form.enabled("LDW1"), lft == 0);
        EXPECT_FALSE(form.enabled("LWT1"));
        EXPECT_TRUE(form.enabled("SZA1"));
        EXPECT_FALSE(form.enabled("SFA1"));
    }
}

} // namespace
} // namespace zw
