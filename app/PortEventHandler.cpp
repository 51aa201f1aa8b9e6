#include "app/PortEventHandler.h"

#include "app/Context.h"

namespace zw {

void PortEventHandler::onBreak()
{
    // On the Measure page a break is ignored: the poll recovers by itself.
    if (c_.page.ActivePage == MeasurePage) return;
    c_.dialogs.information("break communication, --> Init");
    c_.link.CommActive = false;
    c_.meas.MeasRequestPending = false;
}

void PortEventHandler::onLineError()
{
    if (++c_.link.CommErrorCount <= 3) return;
    c_.dialogs.information("error communication, --> Init");
    c_.link.CommActive = false;
    c_.meas.MeasRequestPending = false;
}

void PortEventHandler::onLost(const std::string& reason)
{
    c_.link.CommActive = false;
    c_.meas.MeasRequestPending = false;
    c_.portSettings.PortOpen = false;
    c_.dialogs.setBusyCursor(false);
    c_.dialogs.information("error communication, --> Init\nThe serial port is gone: " + reason);
}

} // namespace zw
