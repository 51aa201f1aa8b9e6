#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// One end of the analog output's range. The device scales its output with AOZ (zero point) and AOF
// (nominal value); the operator measures the current at 0 mV/V and at 2 mV/V, and the device value is
// scaled by the ratio of the wanted current to the measured one.
struct OutputEnd {
    std::string_view mnemonic;        // "AOZ" or "AOF"
    double wantedMa;                  // the current this end must give
    double lowestMa, highestMa;       // measured currents the entry accepts
    std::string_view wrongEntry;      // the message for any other entry
    double lowestValue, highestValue; // device values worth scaling from
    double replacement;               // the value scaled from instead of an implausible one (never read)
};

inline constexpr OutputEnd ZeroEnd{"AOZ", 4.0, 0.0, 6.99, "Your input is wrong! (0.00...6.99 mA)",
                                   0,     400, 178};
inline constexpr OutputEnd NominalEnd{"AOF", 20.0,  16.0, 24.99, "Your input is wrong! (16,00...24,99 mA)",
                                      400,   15000, 900};

// The measured current typed in; nothing when it is no number or outside the end's range.
std::optional<double> measuredCurrent(const OutputEnd& end, std::string_view entry);

// The device value to scale from: the replacement when the device's is implausible.
double plausibleValue(const OutputEnd& end, double deviceValue);

// The value label of the service page ("AOZ" and the value right-aligned in 8, no decimals).
std::string outputValueLabel(const OutputEnd& end, double value);

// The new device value, rounded to the nearest integer (halves away from zero). A measured 0 mA is
// taken as 0.01 mA, so the zero point still gets a (very large) value instead of a division by zero.
long long scaledOutputValue(const OutputEnd& end, double value, double measuredMa);

} // namespace zw
