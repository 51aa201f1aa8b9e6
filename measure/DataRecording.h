#pragma once

#include <string_view>

namespace zw {

struct Context;

// Recording of the shown measured value into a data file, from the Measure page.

// Starts a recording when none runs and the device is connected; stops it otherwise.
void StartStopRecording(Context& context);
// Writes a record when one is due, or completes the recording one step after its last record.
// Runs after every poll step of Timer1.
void RecordStep(Context& context);

void FileRecord32Click(Context& context, std::string_view sender);
void RecordTime32Change(Context& context, std::string_view sender);
void Start32Click(Context& context, std::string_view sender);
void ButtonRecordbyHand32Click(Context& context, std::string_view sender);

} // namespace zw
