#pragma once

#include <optional>

namespace zw {

// Dead load and nominal load (counts) as the parameter pages last showed them: an adjustment write
// that the device refuses puts the mirror back to these.
struct AdjustState {
    double BackupLDW = 0;
    double BackupLWT = 0;
    // NOV when the measured adjustment (or the factory characteristic) began: written back when the
    // device reports an error at its end.
    int SavedNOV = 0;
    // The dead load the measured adjustment sent, until its nominal-load step.
    std::optional<double> DeadLoadCounts;
};

} // namespace zw
