#pragma once

#include <cstdint>
#include <string>

namespace zw {

inline constexpr double MaxValueCleared = -10000000.0;
inline constexpr double MinValueCleared = +10000000.0;

// Measured-value polling and display state.
struct MeasState {
    bool MeasPolling = false;        // polling enabled
    bool MeasRequestPending = false; // "MSV?;" sent, answer awaited
    std::int64_t MeasSendTick = 0;
    int MeasValue = 0;  // last raw signed 24-bit value
    int MeasStatus = 0; // last status byte
    bool MeasNewValue = false;
    // The last request got no answer in time, or a garbled one: the value shown is an old one.
    bool MeasFailed = false;
    int MeasCycle = 0;    // 0..7, drives the activity sign
    bool NetFlag = false; // the next display carries the " NET" marker
    bool NetMode = true;  // the next TAS1 press switches to gross ("TAS1;")
    std::string MeasValueText;
    std::string DisplayUnitText;
    std::string ActivitySign = "-";
    double MaxValue = MaxValueCleared;
    double MinValue = MinValueCleared;
    bool ParameterPageActive = false;
    bool ParExchangeIdle = true;   // no whole-parameter read or write is running
    bool AdjustViewActive = false; // the timer shows the internal value instead
    std::string LastMvvText = "0"; // last internal value in mV/V
    // The last internal-value request brought a value (AnzMw2 shows it, not dashes): only then is
    // LastMvvText something measured now.
    bool InternalValueValid = false;

    void clearMinMax()
    {
        MaxValue = MaxValueCleared;
        MinValue = MinValueCleared;
    }
};

} // namespace zw
