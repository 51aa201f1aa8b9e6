#pragma once

#include <string>

namespace zw::cli {

enum class OutputFormat { Text, Csv, Json };

// One measured value as the window shows it, with the time it was taken (empty: not asked for).
struct MeasuredLine {
    std::string time;
    std::string value; // the display text, trimmed
    std::string unit;
    std::string status; // as the window's status label shows it
};

inline constexpr const char* MeasuredCsvHeader = "time,value,unit,status";

// The line for standard output, without its line end: "value unit status" with the time in front
// when there is one, a CSV record, or a JSON object (the value a number, null on an overload
// display, whose text then stands in "display").
std::string formatMeasuredLine(const MeasuredLine& line, OutputFormat format);

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

} // namespace zw::cli
