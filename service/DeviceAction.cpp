/*
 * Brackets a device action: begin saves MeasPolling, then stops polling, the main page control and
 * Timer1; end restores polling, clears any pending request and re-enables the control.
 */
#include "service/DeviceAction.h"

#include "panel/Context.h"

namespace zw {

DeviceAction beginDeviceAction(Context& c)
{
    c.dialogs.setBusyCursor(true);
    DeviceAction action{c.meas.MeasPolling};
    c.meas.MeasPolling = false;
    c.form.setEnabled("functionp", false);
    c.Timer1.stop();
    return action;
}

void endDeviceAction(Context& c, const DeviceAction& action, bool startTimer)
{
    c.meas.MeasPolling = action.polling;
    c.meas.MeasRequestPending = false;
    if (startTimer) c.Timer1.start();
    c.form.setEnabled("functionp", true);
    c.dialogs.setBusyCursor(false);
}

} // namespace zw
