#pragma once

namespace zw {

// Dead load and nominal load (counts) as the parameter pages last showed them: an adjustment write
// that the device refuses puts the mirror back to these.
struct AdjustState {
    double BackupLDW = 0;
    double BackupLWT = 0;
    // NOV as it was before the factory characteristic was reset: its write gives it back.
    int SavedNOV = 0;
};

} // namespace zw
