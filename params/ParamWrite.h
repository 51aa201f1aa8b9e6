#pragma once

#include <string_view>

namespace zw {

struct Context;

// Write button of a parameter page.
void All_write_ZWParameter(Context& context, std::string_view sender);

// A page Write sends the whole group ParamGroup as the page shows it. After a read of it that missed
// answers, the page shows older values for those fields, which the device would take as new
// settings: the write is refused (true), and the status line names the query to read again.
bool WriteRefusedAfterIncompleteRead(Context& context);

// Takes the form into the mirror, writes the page group ParamGroup (0: all) with the password pair
// and the store step, and reads the group back.
void WriteAndReadBack(Context& context);

// Writes a whole loaded set (a parameter file) with its adjustment values and reads it all back,
// whatever page group was pressed last. The legal-for-trade parameters go out while the device is
// still industrial (deviceLft 0), so a file that switches LFT on arrives whole: LFT itself comes after
// them. A device already in legal-for-trade mode refuses them; they are not sent, and the status line
// and a message name each one.
void WriteLoadedSet(Context& context, int deviceLft);

// Writes the page group ParamGroup (0: all) from the mirror and stores it in the device. deviceLft
// is the legal-for-trade mode the device is in meanwhile.
void WriteParameterGroup(Context& context, int deviceLft);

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
