#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

struct ParamMirror;

// Interval index of "record by Hand": a record on each "Store", and one every three hours besides.
inline constexpr int RecordByHandIndex = 16;

// Time between records for an item of RecordTime32, or, for a typed text (index -1), the text
// as milliseconds: 100 when it is not a number.
std::int64_t recordIntervalMs(int itemIndex, std::string_view typed);

// What the header of a data file tells about the recording.
struct DataFileHeader {
    std::string path;
    std::string headline;
    std::string date;      // the user's short date
    std::string startTime; // the user's long time
    std::string idn;
    int address = 0;
    std::int64_t intervalMs = 0;
    bool byHand = false;
    int records = 0;
};

// The 22 header lines, without line ends; the parameters as the program holds them.
std::vector<std::string> dataFileHeader(const DataFileHeader& header, const ParamMirror& par);

// One record: clock time, whole seconds since the start, the value display with its NET marker,
// and the unit.
std::string recordLine(std::string_view clockTime, double secondsSinceStart, std::string_view shownValue,
                       std::string_view unit);

inline constexpr const char* AbortLine = " ABORT record by button";

} // namespace zw
