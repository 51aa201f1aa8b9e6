#pragma once

#include "trend/TrendRing.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The records of a data file written by the recording, ready to plot against "since Start".
struct DataFilePlot {
    std::string headline;
    std::string unit;                // the last unit a record gave
    std::vector<TrendSample> points; // ms: the seconds since the start, in ms
    int damaged = 0;                 // record lines that could not be read, skipped
    std::string error;               // set when the text is no data file at all
};

// Reads the records after the header. A record shown as dashes (overload, no value) is left out
// without being counted as damaged; the abort line ends the records.
DataFilePlot parseDataFile(std::string_view text);

// The most a data file of 30000 records may hold, with room to spare.
inline constexpr std::size_t MaxDataFileBytes = 8 * 1024 * 1024;

// Reads and parses the file; error says why when it could not be read.
DataFilePlot loadDataFile(const std::string& path);

} // namespace zw
