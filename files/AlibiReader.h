#pragma once

#include "panel/HandlerTable.h"

#include <string_view>

namespace zw {

struct Context;

// How a reading of the alibi memory ended.
enum class AlibiOutcome {
    Written,        // shown and stored in its record file
    FileNotWritten, // shown; the record file could not be written (the operator has been told)
    Absent,         // the calibration set was never written
    NoAnswer,       // the link is down or the device did not answer
    WrongNumber,    // the first print record typed is not in 33..8032
};

// How many print records one reading asks for.
inline constexpr int PrintRecordsPerReading = 200;

// The calibration set selected in ComboBoxURD, into the list and its calibration data file.
AlibiOutcome readCalibrationSet(Context& context);
// 200 print records from the number in Eurd, into the list and the print record file.
AlibiOutcome readPrintRecords(Context& context);

void Button_URD1Click(Context& context, std::string_view sender);
void READ_PrintClick(Context& context, std::string_view sender);
void Button_Print_AlibiClick(Context& context, std::string_view sender);

// The list as record files; false when the file could not be written (the operator has been told).
bool WriteCalDataFile(Context& context);
// Asks for the headline first.
bool WritePrintRecordFile(Context& context);

const HandlerTable& alibiHandlers();

} // namespace zw
