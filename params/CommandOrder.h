#pragma once

#include <string_view>
#include <vector>

namespace zw {

// The orders in which a parameter read, a parameter write and the default set talk to the device.
// Each step names a command of the catalogue; its fields, form and default come from there.

// group: the step runs when ParamGroup is that group or 0 (all); a step of group 0 always runs.
struct ReadStep {
    int group;
    std::string_view command;
    int waitBeforeMs = 0;
    // An empty answer skips the steps right after it that carry this mark too (the limit switches).
    bool emptyEndsRun = false;
};

// Conditions of a write step besides its group, on the mirror, AdjustPending and InternalLevel.
enum class WriteGate {
    Always,
    Industrial,    // LFT = 0: the legal-for-trade parameters
    NotNtep,       // LFT is 0 or 1
    AdjustValues,  // LFT = 0, AdjustPending, InternalLevel > 0
    FactoryValues, // LFT = 0, AdjustPending, InternalLevel > 3
    TiltInput,     // FIN1 = 3
};

struct WriteStep {
    int group;
    WriteGate gate;
    std::string_view command;
};

enum class DefaultKind {
    Parameter, // the command with the catalogue's default values
    Plain,     // the command text alone
    PcTime,    // "TME" with the PC's hour and minute
    PcDate,    // "TDT" with the PC's day, month and year of the century
};

struct DefaultStep {
    DefaultKind kind;
    std::string_view command;
};

const std::vector<ReadStep>& readOrder();
const std::vector<WriteStep>& writeOrder();
const std::vector<DefaultStep>& defaultSet();

} // namespace zw
