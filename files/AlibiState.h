#pragma once

#include <string>

namespace zw {

// The alibi memory reader's memory across readings.
struct AlibiState {
    // The calibration set last stored in a file, or the first print record of the last reading.
    int AlibiRecordNo = 0;
    std::string RecordFileName; // the last record file written
};

} // namespace zw
