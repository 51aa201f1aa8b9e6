/*
 * Decides which parameter groups and tools the window offers. ApplyAccessLevel opens groups step
 * by step with the effective access level. ApplyLftLock closes the adjustment, service and
 * terminal boxes in legal-for-trade mode and opens them in industrial mode.
 * parameterFileLoadAllowed gives the state of the file-load item to ApplyLftLock.
 */
#include "ui/AccessLevel.h"

#include "panel/Context.h"
#include "panel/Version.h"
#include "ui/EnableAll.h"

namespace zw {

void ApplyAccessLevel(Context& c)
{
    Form& f = c.form;
    int level = f.itemIndex("PMAL1");
    // The list index and the setup file's level compete, and the larger wins: with PMAL1 at 1 and
    // InternalLevel 3, the level is 3.
    if (c.access.InternalLevel > level) level = c.access.InternalLevel;

    // Everything is disabled first, so lowering the level closes boxes opened before. The three
    // boxes enabled next stay open at every level.
    for (const char* box :
         {"CMNDBox", "KVRBox1", "URDBox1", "PLFT1", "ParPrintBox1", "ParSetpointsBox1", "ParUART2Box1",
          "ParPrintSetupBox1", "ParInput_ButtonBox1", "ParSetup_AdjustBox1", "ParAdjustBox1"})
        f.setEnabled(box, false);
    for (const char* box : {"ParInfoBox1", "ParSetupBox1", "ParScaleBox1"}) f.setEnabled(box, true);

    // Each step adds to the ones below it: level 3 opens the print, setpoint, UART2, print-setup
    // and input/button boxes.
    if (level > 0) f.setEnabled("ParPrintBox1", true);
    if (level > 1) f.setEnabled("ParSetpointsBox1", true);
    if (level > 2)
        for (const char* box : {"ParUART2Box1", "ParPrintSetupBox1", "ParInput_ButtonBox1"})
            f.setEnabled(box, true);
    if (level > 3)
        for (const char* box : {"ParSetup_AdjustBox1", "ParAdjustBox1", "PLFT1"}) f.setEnabled(box, true);
    if (level > 4) f.setEnabled("CMNDBox", true);
    if (level > 5) f.setEnabled("URDBox1", true);
    // The service box opens only when the level equals ServiceCode, not at every level above it.
    if (level == ServiceCode) f.setEnabled("KVRBox1", true);
    c.status(VersionText);
}

void ApplyLftLock(Context& c)
{
    Form& f = c.form;
    const bool industrial = c.par.parLFT == 0;
    // Only industrial mode enables the write button; in legal-for-trade mode it keeps whatever
    // state it had.
    if (industrial) f.setEnabled("ButtonWriteSetScale", true);
    for (const char* box : {"ParSetup_AdjustBox1", "ParAdjustBox1", "KVRBox1"}) {
        f.setEnabled(box, industrial);
        // A box's own flag does not change its children's flags, so EnableAll switches the buttons
        // and lists inside as well.
        EnableAll(f, box, industrial);
    }
    f.setEnabled("Readparfile1", parameterFileLoadAllowed(c));
    f.setEnabled("CMNDBox", industrial);
}

bool parameterFileLoadAllowed(const Context& c)
{
    const int page = c.page.ActivePage;
    const bool fileMenuPage = page == SelectPage || page == ParameterPage || page == DisplayPage;
    return fileMenuPage && c.access.InternalLevel > 0 && c.par.parLFT == 0;
}

} // namespace zw
