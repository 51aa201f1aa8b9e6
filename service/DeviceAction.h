#pragma once

namespace zw {

struct Context;

// The frame of the adjustment and service buttons: while one of them talks to the device, the poll
// stays off the line and no page can be changed, so nothing else starts during its waits.
struct DeviceAction {
    bool polling = false; // MeasPolling as it was before the action
};

// Busy cursor, MeasPolling remembered and cleared, the main page control disabled, Timer1 stopped.
DeviceAction beginDeviceAction(Context& context);

// MeasPolling as it was, no value request pending, Timer1 started when startTimer, the main page
// control enabled, normal cursor.
void endDeviceAction(Context& context, const DeviceAction& action, bool startTimer = true);

} // namespace zw
