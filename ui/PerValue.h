#pragma once

namespace zw {

// How a label the measured-value poll rewrites with every value shows its texts.
enum class PerValue {
    No,       // not rewritten per value: each text at once
    LastText, // a value display: at each frame the last text
    NextStep, // an activity sign: at each frame the first text that differs from the one shown
};

} // namespace zw
