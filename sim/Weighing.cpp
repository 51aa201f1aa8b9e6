#include "sim/Weighing.h"

#include "sim/Reply.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zw::sim {

namespace {

// 160 % of the nominal signal of 2 mV/V.
constexpr std::int32_t InputLimit = 320000;
// The adjustment needs at least this span between dead load and nominal load.
constexpr std::int32_t MinimumSpan = 2000;

bool switchActive(const LimitSwitch& sw, std::int32_t gross, std::int32_t net, bool& state)
{
    if (sw.input == 0) return state = false;
    std::int32_t v = sw.input == 1 ? net : gross;
    if (v >= sw.on)
        state = true;
    else if (v <= sw.off)
        state = false;
    return state != (sw.output == 1);
}

// The display range ends nine resolution steps beyond the nominal value, as on legal scales; a
// nominal value of 0 (factory characteristic being set) has no range.
int rangeOf(const ParameterSet& p, std::int32_t gross)
{
    std::int32_t nov = p.get("NOV");
    std::int32_t limit = nov + 9 * std::max(1, p.get("RSN"));
    if (nov == 0 || std::abs(gross) <= limit) return 0;
    return gross > 0 ? ErrorCode::GrossOverflow : ErrorCode::GrossUnderflow;
}

// The one code ERR? reports for the present conditions, the cause nearest the sensor first.
int conditionError(const ParameterSet& p, std::int32_t internal, int range)
{
    if (internal > InputLimit) return ErrorCode::InputTooHigh;
    if (internal < -InputLimit) return ErrorCode::InputTooLow;
    if (range != 0) return range;
    if (std::abs(p.get("LWT") - p.get("LDW")) < MinimumSpan) return ErrorCode::SpanTooSmall;
    return 0;
}

} // namespace

std::int32_t scaleDivisions(const ParameterSet& p, std::int32_t internal)
{
    double span = static_cast<double>(p.get("LWT")) - p.get("LDW");
    if (span == 0) return 0;
    double d =
        (static_cast<double>(internal) - p.get("LDW")) * p.get("NOV") * p.get("CWT") / (100000.0 * span);
    if (p.get("ACA") > 0 && p.get("ACU") > 0) d = d * p.get("ACA") / p.get("ACU");
    double step = std::max(1, p.get("RSN"));
    double rounded = std::round(d / step) * step;
    return static_cast<std::int32_t>(std::clamp(rounded, double(Int24Min), double(Int24Max)));
}

Measurement measure(const ParameterSet& p, std::int32_t internal, std::int32_t zeroOffset,
                    std::array<bool, 2>& switchStates)
{
    Measurement m;
    m.internal = internal;
    m.gross = std::clamp(scaleDivisions(p, internal) - zeroOffset, Int24Min, Int24Max);
    m.net = std::clamp(m.gross - p.get("TAV"), Int24Min, Int24Max);
    bool grossShown = p.get("TAS") == 1;
    m.value = grossShown ? m.gross : m.net;
    int range = rangeOf(p, m.gross);
    m.condition = conditionError(p, internal, range);

    if (range != 0) m.status |= Status::Dashes;
    if (grossShown) m.status |= Status::Gross;
    if (p.get("ENU") != 0) m.status |= Status::UnitValid;
    if (p.get("MRA") != 0 && std::abs(m.value) > p.get("MRA")) m.status |= Status::UpperRange;
    if (switchActive(p.switches[0], m.gross, m.net, switchStates[0])) m.status |= Status::Output1;
    if (switchActive(p.switches[1], m.gross, m.net, switchStates[1])) m.status |= Status::Output2;
    if (m.condition != 0) m.status |= Status::DeviceError;
    return m;
}

} // namespace zw::sim
