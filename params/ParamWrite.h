#pragma once

#include <string_view>

namespace zw {

struct Context;

// Write button of a parameter page.
void All_write_ZWParameter(Context& context, std::string_view sender);

// Takes the form into the mirror, writes the page group ParamGroup (0: all) with the password pair
// and the store step, and reads the group back.
void WriteAndReadBack(Context& context);

// Writes the page group ParamGroup (0: all) from the mirror and stores it in the device.
void WriteParameterGroup(Context& context);

// The PC's clock as the default set sends it.
struct PcClock {
    int hour;
    int minute;
    int day;
    int month;
    int year; // with the century
};
PcClock localPcClock();

// Writes the fixed default set, with the PC's clock; no passwords, no store step.
void WriteDefaultSet(Context& context);
void WriteDefaultSet(Context& context, const PcClock& now);

} // namespace zw
