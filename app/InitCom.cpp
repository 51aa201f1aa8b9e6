/*
 * Reopens the serial port from the Communication group's choices. Polling and Timer1 are halted
 * around the reopen and started again afterwards, and the command terminal starts empty.
 */
#include "app/InitCom.h"

#include "link/PortOpen.h"
#include "panel/Context.h"

namespace zw {

void InitCOMClick(Context& c, std::string_view)
{
    Form& f = c.form;
    c.dialogs.setBusyCursor(true);
    c.meas.MeasPolling = false;
    const bool wasActive = c.link.CommActive;
    // Waits longer with a larger parICR: with parICR 3 the wait is (3 + 2) * 100 = 500. Polling is
    // already off, and Timer1 is stopped only after the wait.
    c.com.ComDelay((c.par.parICR + 2) * 100);
    c.Timer1.stop();

    // The list index counts from 0 and port numbers from 1, so index 0 opens COM 1.
    c.portSettings.ComPortNumber = f.itemIndex("comport1") + 1;
    c.portSettings.BaudSetting = baudOfIndex(f.itemIndex("baudrate1"));
    OpenPort(c.com, c.portSettings, f, c.paths.ProgramDir, c.portSettings.BaudSetting,
             c.portSettings.ComPortNumber, 1);
    c.status(c.portSettings.PortOpen
                 ? " COM-Port open,  baudrate : " + std::to_string(c.portSettings.BaudSetting) +
                       " bd,    do not use command   Baudrate (BD)"
                 : " ");

    // A port that did not open leaves the link ended: nothing could go out on it.
    if (c.portSettings.PortOpen) {
        // CommActive is set only for the address selection and then put back to its earlier value,
        // so a reopen never leaves the link active when it was not.
        c.link.CommActive = true;
        c.com.SelectAddress(c.link.DeviceAddress);
        c.link.CommActive = wasActive;
    }

    c.terminal.MemoLineIndex = 0;
    c.page.CommanderOpen = true;
    c.terminal.CurrentCommand.clear();
    f.setItems("CMNDMemo1", {});
    c.terminal.AwaitingAnswer = false;
    f.setEnabled("CMNDMemo1", true);
    f.setFocus("CMNDMemo1");

    // Both flags are cleared again after the open, and the timestamp makes the terminal's wait
    // count from this moment.
    c.meas.MeasRequestPending = false;
    c.meas.MeasPolling = false;
    c.terminal.CommandSentTick = c.clock.nowMs();
    c.Timer1.start();
    c.dialogs.setBusyCursor(false);
}

} // namespace zw
