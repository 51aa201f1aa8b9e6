#include "app/PortEventHandler.h"

#include "panel/Context.h"

namespace zw {

namespace {
constexpr int LineErrorLimit = 3;
}

void PortEventHandler::tell(std::string_view text)
{
    if (telling_) return;
    telling_ = true;
    c_.dialogs.information(text);
    telling_ = false;
}

void PortEventHandler::endLink()
{
    c_.link.CommActive = false;
    c_.meas.MeasRequestPending = false;
}

void PortEventHandler::onBreak()
{
    // On the Measure page a break is ignored: the poll recovers by itself.
    if (c_.page.ActivePage == MeasurePage) return;
    tell("break communication, --> Init");
    endLink();
}

void PortEventHandler::onLineError()
{
    if (++c_.link.CommErrorCount <= LineErrorLimit) return;
    // A noisy line goes on raising errors: only the end of a working link is news to the operator,
    // however high earlier time-outs and bad answers have driven the count.
    if (c_.link.CommActive) tell("error communication, --> Init");
    endLink();
}

void PortEventHandler::onLost(const std::string& reason)
{
    endLink();
    c_.portSettings.PortOpen = false;
    c_.dialogs.setBusyCursor(false);
    tell("error communication, --> Init\nThe serial port is gone: " + reason);
}

void PortEventHandler::onNote(const std::string& text)
{
    if (noted_) return;
    noted_ = true;
    c_.status(text);
}

} // namespace zw
