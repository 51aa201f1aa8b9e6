/*
 * Turns measured output currents into new AOZ and AOF device values. The entry must lie in the
 * end's mA range, and the device value is scaled by the wanted current over the measured one.
 */
#include "service/AnalogOutput.h"

#include "measure/MeasDisplay.h"
#include "params/NumberText.h"

#include <cmath>

namespace zw {

std::optional<double> measuredCurrent(const OutputEnd& end, std::string_view entry)
{
    const auto current = parseNumber(trimmed(entry));
    if (!current || *current < end.lowestMa || *current > end.highestMa) return std::nullopt;
    return current;
}

double plausibleValue(const OutputEnd& end, double deviceValue)
{
    return deviceValue < end.lowestValue || deviceValue > end.highestValue ? end.replacement : deviceValue;
}

std::string outputValueLabel(const OutputEnd& end, double value)
{
    return std::string(end.mnemonic) + "         " + fixedPointText(value, 8, 0);
}

long long scaledOutputValue(const OutputEnd& end, double value, double measuredMa)
{
    // Example: ZeroEnd with value 400 and a measured 3.2 mA gives 4.0 * 400 / 3.2 = 500.
    return std::llround(end.wantedMa * value / (measuredMa == 0 ? 0.01 : measuredMa));
}

} // namespace zw
