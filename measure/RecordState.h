#pragma once

#include "measure/RecordFile.h"

#include <cstdint>

namespace zw {

// The data recording of the Measure page.
struct RecordState {
    bool Recording = false;
    bool DatFileOpen = false;
    RecordFile DatFile;
    int RecordsLeft = 0;
    std::int64_t RecordInterval = 1000;
    std::int64_t RecordStartTick = 0; // 0: no recording started
    std::int64_t LastRecordTick = 0;
    bool RecordByHandRequest = false; // "Store" pressed: a record at the next step
    int RecordSavedAddress = -1;      // the device recorded, selected again at the stop; -1 none yet
};

} // namespace zw
