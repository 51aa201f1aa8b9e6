#pragma once

#include <optional>

namespace zw {

// Dead load and nominal load (counts) as the parameter pages last showed them: an adjustment write
// that the device refuses puts the mirror back to these.
struct AdjustState {
    double BackupLDW = 0;
    double BackupLWT = 0;
    // NOV when the measured adjustment (or the factory characteristic) began, and the connection it
    // was taken in: written back when the device reports an error at its end (or when the factory
    // characteristic is written), to that device in that connection only.
    struct SavedNov {
        int value;
        int connection;
    };
    std::optional<SavedNov> SavedNOV;
    // The dead load the measured adjustment sent, until its nominal-load step.
    std::optional<double> DeadLoadCounts;
};

// The NOV saved in this connection, if one was.
inline std::optional<int> savedNovOf(const AdjustState& adjust, int connection)
{
    if (!adjust.SavedNOV || adjust.SavedNOV->connection != connection) return std::nullopt;
    return adjust.SavedNOV->value;
}

} // namespace zw
