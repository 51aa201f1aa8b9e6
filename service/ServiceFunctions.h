#pragma once

#include "panel/HandlerTable.h"
#include "service/DeviceAction.h"

#include <string_view>

namespace zw {

struct Context;
class Form;

// The factory characteristic is written in two steps: after a reset (or anything else that leaves
// the default characteristic in the device) only its write is offered, after the write only a reset.
void offerCharacteristicWrite(Form& form, bool write);

// The end of a service function: the live value's extremes start afresh, as the device changed.
void finishServiceAction(Context& context, const DeviceAction& action, bool startTimer = true);

// The factory functions of the service page. Each does nothing while no device is connected.

// Writes the default parameter set, stores it as the factory set and as the working set, reads
// everything back and arms the factory characteristic's write.
void WriteDefaultClick(Context& context, std::string_view sender);
// Resets the factory characteristic and the adjustment to their defaults in the device, unstored;
// the characteristic's write (SFA1) makes them permanent.
void SZA1Click(Context& context, std::string_view sender);
// Writes the typed factory characteristic, gives NOV back and stores as the factory set.
void SFA1Click(Context& context, std::string_view sender);
// Writes the factory number of the identification entry and stores it.
void ButtonIDNClick(Context& context, std::string_view sender);
// Scales the analog output from the two measured currents and stores it.
void AOF1Click(Context& context, std::string_view sender);

const HandlerTable& serviceHandlers();

} // namespace zw
