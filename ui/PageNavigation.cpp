/*
 * Switches the panel between the pages of the functionp page control. functionpChange is the
 * change handler and calls NewFunctionP. NewFunctionP stops polling and Timer1, waits for a
 * pending answer, disables the file menu items, runs the leaving steps of the page in
 * c.page.ActivePage, and then reads the new page from the form and runs its entering steps. The
 * commander's entry and exit share saved flags in c.page: SavedCommActive and SavedPollingFlag are
 * stored before the terminal takes over and restored when it is left.
 */
#include "ui/PageNavigation.h"

#include "panel/Context.h"
#include "panel/Version.h"
#include "params/ParamRead.h"
#include "ui/AccessLevel.h"

namespace zw {

namespace {

// Save and print are always enabled. Loading a parameter file depends on parameterFileLoadAllowed.
void enableFileMenu(Context& c)
{
    c.form.setEnabled("Writeparfile1", true);
    c.form.setEnabled("Readparfile1", parameterFileLoadAllowed(c));
    c.form.setEnabled("PrintParameter1", true);
}

void leaveCommander(Context& c)
{
    // Restores the link state saved on entering the commander, and the polling flag saved when the
    // Select page was last left.
    c.link.CommActive = c.page.SavedCommActive;
    c.meas.MeasPolling = c.page.SavedPollingFlag;
    // The read-back runs only when the commander finished its setup, which set CommanderOpen to
    // true.
    if (c.link.CommActive && c.page.CommanderOpen) {
        // The terminal gave the device its own output format: read everything back and return
        // it to the format the poll decodes.
        const int adr = c.link.DeviceAddress;
        c.com.SelectAddress(adr);
        // value_or keeps the old parCOF when the device gives no answer.
        c.par.parCOF = c.com.ReadValue(adr, "COF?").value_or(c.par.parCOF);
        ReadAllParameters(c);
        c.com.WriteCmdValue(adr, "COF", 2);
    }
    c.terminal.AwaitingAnswer = false;
    c.form.setVisible("CMNDMemo1", false);
    c.page.CommanderOpen = false;
    // Always resets the parameter group, whether or not the device was read back.
    c.par.ParamGroup = 0;
}

void enterCommander(Context& c)
{
    Form& f = c.form;
    c.page.SavedCommActive = c.link.CommActive;
    // Sends the command that sets the terminal's output format, then waits before the memos are
    // cleared and the port is checked.
    c.com.WriteOwnFormat(c.link.DeviceAddress);
    c.com.ComDelay(100);
    // CommanderOpen stays false until the setup below has run. leaveCommander tests it before
    // reading the device back.
    c.page.CommanderOpen = false;
    f.setItems("CMNDMemo1", {});
    f.setVisible("CMNDMemo1", true);
    f.setItems("CommandsSent", {});
    c.terminal.AwaitingAnswer = false;
    c.meas.MeasPolling = false;
    if (c.port.Active()) {
        f.setEnabled("InitCOM", false);
        c.status(" COM-Port open,  baudrate : " + std::to_string(c.link.BaudRate) +
                 " baud,    do not use baudrate command (BDR) ");
        f.setEnabled("CMNDMemo1", true);
        // The memo takes the focus only while the command box is enabled.
        if (f.enabled("CMNDBox")) f.setFocus("CMNDMemo1");
    } else {
        c.status(" COM-Port not open, --> Init COM");
        f.setEnabled("InitCOM", true);
        f.setEnabled("CMNDMemo1", false);
    }
    c.com.SelectAddress(c.link.DeviceAddress);
    c.terminal.MemoLineIndex = 0;
    c.page.CommanderOpen = true;
    c.meas.MeasRequestPending = false;
    c.Timer1.start();
}

void enterDisplay(Context& c)
{
    Form& f = c.form;
    f.setVisible("DisplayMemo1", true);
    enableFileMenu(c);
    // When HelpShown is set, the file controls and the status line are left as they are. The flag
    // is cleared afterwards, so the next entry shows them.
    if (!c.page.HelpShown) {
        for (const char* control : {"DisplFileTyp1", "DisplayFile1", "Print_Display"})
            f.setVisible(control, true);
        // The status line names the file of the chosen type: index 0 gives the data file, 1 the
        // parameter file, and any other value an empty line.
        switch (f.itemIndex("DisplFileTyp1")) {
        case 0: c.status(" Filename  " + c.paths.DatFileName); break;
        case 1: c.status(" Filename  " + c.paths.ParFileName); break;
        default: c.status(""); break;
        }
    }
    c.page.HelpShown = false;
}

} // namespace

void functionpChange(Context& c, std::string_view)
{
    c.status("");
    NewFunctionP(c);
}

void NewFunctionP(Context& c)
{
    Form& f = c.form;
    c.status("");
    c.dialogs.setBusyCursor(true);
    c.par.AdjustPending = false;
    const int leaving = c.page.ActivePage;
    // The polling flag is saved only when the Select page is left. leaveCommander restores it
    // later.
    if (leaving == SelectPage) c.page.SavedPollingFlag = c.meas.MeasPolling;

    // Stop polling and let an answer of the old page arrive before the new page talks.
    c.meas.MeasPolling = false;
    c.Timer1.stop();
    // The wait grows with parICR: parICR 0 gives ComDelay(100), and parICR 3 gives ComDelay(250).
    c.com.ComDelay((c.par.parICR + 2) * 50);
    c.page.TimerInterval = 1;
    c.Timer1.setInterval(1);
    c.meas.MeasRequestPending = false;

    // All four items are disabled here. Each page case below enables again only what that page
    // uses.
    for (const char* item : {"Writeparfile1", "Readparfile1", "PrintParameter1", "Option1"})
        f.setEnabled(item, false);
    c.meas.ParameterPageActive = false;

    // The leaving steps use the old page number, read before ActivePage is overwritten below.
    if (leaving == CommanderPage) leaveCommander(c);
    if (leaving == DisplayPage) f.setVisible("DisplayMemo1", true);

    c.status("");
    if (c.link.CommActive) c.com.SelectAddress(c.link.DeviceAddress);

    // The new page is taken from the page control, which has already changed when the handler
    // runs.
    c.page.ActivePage = f.itemIndex("functionp");
    c.meas.AdjustViewActive = false;

    switch (c.page.ActivePage) {
    case SelectPage:
        enableFileMenu(c);
        // The Option menu is usable only while no communication is active.
        f.setEnabled("Option1", !c.link.CommActive);
        c.status(std::string(" KVR  : ") + VersionText);
        break;
    case MeasurePage:
        c.status("");
        c.meas.clearMinMax();
        c.meas.MeasPolling = true;
        c.Timer1.start();
        break;
    case ParameterPage:
        c.status("");
        enableFileMenu(c);
        c.meas.ParameterPageActive = true;
        // The adjust view is on only when the inner page control shows its page at index 9.
        if (f.itemIndex("PageControlParameters1") == 9) c.meas.AdjustViewActive = true;
        c.Timer1.start();
        break;
    case DisplayPage: enterDisplay(c); break;
    case CommanderPage: enterCommander(c); break;
    case ServicePage:
        f.setEnabled("SZA1", true);
        f.setEnabled("SFA1", false);
        c.meas.AdjustViewActive = true;
        c.meas.MeasPolling = true;
        c.Timer1.start();
        break;
    default: break;
    }

    // These states apply after every page switch. LDW1 is enabled only when parLFT is 0.
    f.setEnabled("SZA1", true);
    f.setEnabled("SFA1", false);
    f.setEnabled("LDW1", c.par.parLFT == 0);
    f.setEnabled("LWT1", false);
    // The busy cursor set at the start is cleared only here. An exception thrown before this line
    // would leave it set.
    c.dialogs.setBusyCursor(false);
}

} // namespace zw
