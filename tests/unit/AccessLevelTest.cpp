/*
 * Checks two things on the fixture's form: how ApplyAccessLevel enables control groups for the
 * internal level or the PMAL1 menu selection, and how ApplyLftLock disables adjustment controls on
 * a legal-for-trade scale.
 */
#include "ui/AccessLevel.h"
#include "unit/ContextFixture.h"

namespace zw {
namespace {

using AccessLevel = test::ContextFixture;

// The eleven parameter groups a menu selection of 4 enables.
const char* const ParameterBoxes[] = {
    "ParInfoBox1",  "ParSetupBox1",      "ParScaleBox1",        "ParPrintBox1",        "ParSetpointsBox1",
    "ParUART2Box1", "ParPrintSetupBox1", "ParInput_ButtonBox1", "ParSetup_AdjustBox1", "ParAdjustBox1",
    "PLFT1"};

TEST_F(AccessLevel, MenuLevelFourOpensEveryParameterPage)
{
    // With the internal level at 0, the menu selection alone opens the parameter pages, but the
    // command, URD and KVR boxes stay closed.
    c.access.InternalLevel = 0;
    form.setItemIndex("PMAL1", 4);
    ApplyAccessLevel(c);
    for (const char* box : ParameterBoxes) EXPECT_TRUE(form.enabled(box)) << box;
    EXPECT_FALSE(form.enabled("CMNDBox"));
    EXPECT_FALSE(form.enabled("URDBox1"));
    EXPECT_FALSE(form.enabled("KVRBox1"));
    EXPECT_EQ(form.text("Status1"), " ZW3185_Panel  V1.0.8");
}

TEST_F(AccessLevel, LevelsOpenGroupsStepByStep)
{
    // The menu selection is held at 0, so only InternalLevel decides.
    form.setItemIndex("PMAL1", 0);
    struct Case {
        int level;
        const char* justOpened;
        const char* stillClosed;
    };
    // Each case names the group its level opens and the next group, still closed. For example,
    // level 3 opens ParInput_ButtonBox1 while PLFT1 waits for level 4.
    for (const Case& k :
         {Case{0, "ParInfoBox1", "ParPrintBox1"}, Case{1, "ParPrintBox1", "ParSetpointsBox1"},
          Case{2, "ParSetpointsBox1", "ParUART2Box1"}, Case{3, "ParInput_ButtonBox1", "PLFT1"},
          Case{4, "PLFT1", "CMNDBox"}, Case{5, "CMNDBox", "URDBox1"}, Case{6, "URDBox1", "KVRBox1"}}) {
        c.access.InternalLevel = k.level;
        ApplyAccessLevel(c);
        EXPECT_TRUE(form.enabled(k.justOpened)) << k.level;
        EXPECT_FALSE(form.enabled(k.stillClosed)) << k.level;
    }
}

TEST_F(AccessLevel, ServiceCodeOpensEverything)
{
    c.access.InternalLevel = ServiceCode;
    ApplyAccessLevel(c);
    for (const char* box : ParameterBoxes) EXPECT_TRUE(form.enabled(box)) << box;
    for (const char* box : {"CMNDBox", "URDBox1", "KVRBox1"}) EXPECT_TRUE(form.enabled(box)) << box;
}

TEST_F(AccessLevel, LegalForTradeLocksAdjustmentButtonsAndLists)
{
    c.par.parLFT = 1;
    ApplyLftLock(c);
    for (const char* control :
         {"ParSetup_AdjustBox1", "ButtonWriteSetAdjust", "PENU1", "ParAdjustBox1", "ButtonWriteAdjust",
          "WriteLDWLWT1", "LDW1", "KVRBox1", "SZA1", "WriteDefault", "Readparfile1", "CMNDBox"})
        EXPECT_FALSE(form.enabled(control)) << control;
    // Entry fields are not part of the lock.
    EXPECT_TRUE(form.enabled("PNOV1"));

    // Clearing parLFT enables the locked controls again, ButtonWriteSetScale among them.
    c.par.parLFT = 0;
    ApplyLftLock(c);
    for (const char* control : {"ParSetup_AdjustBox1", "ButtonWriteSetAdjust", "PENU1", "LDW1", "KVRBox1",
                                "WriteDefault", "Readparfile1", "CMNDBox", "ButtonWriteSetScale"})
        EXPECT_TRUE(form.enabled(control)) << control;
}

} // namespace
} // namespace zw
