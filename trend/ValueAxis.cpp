#include "trend/ValueAxis.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// The values come from displays with at most this many decimals.
constexpr int MostDecimals = 6;
// A steady value sits in the middle of this many steps of its last digit.
constexpr int SteadySteps = 4;
constexpr int WantedTicks = 5;
constexpr double Margin = 0.05;

// The decimals a value was shown with, trailing zeros left out: 78.0 has none, 12.34 two.
int shownDecimals(double value)
{
    double scaled = value;
    for (int decimals = 0; decimals < MostDecimals; ++decimals, scaled *= 10)
        // Far finer than the last digit and far coarser than the rounding of a double of 7 digits.
        if (std::abs(scaled - std::round(scaled)) < 1e-3) return decimals;
    return MostDecimals;
}

// The round step (1, 2 or 5 times a power of ten) at or above step; a step a rounding error above a
// round one is that one.
double roundStep(double step)
{
    constexpr double Fuzz = 1e-9;
    const double power = std::pow(10.0, std::floor(std::log10(step) + Fuzz));
    const double mantissa = step / power - Fuzz;
    return (mantissa <= 1 ? 1 : mantissa <= 2 ? 2 : mantissa <= 5 ? 5 : 10) * power;
}

} // namespace

ValueAxis valueAxis(double low, double high)
{
    if (high < low) std::swap(low, high);
    const double lastDigit = std::pow(10.0, -std::max(shownDecimals(low), shownDecimals(high)));
    double from = low;
    double to = high;
    if (high - low < SteadySteps * lastDigit) {
        const double middle = (low + high) / 2;
        from = middle - SteadySteps / 2 * lastDigit;
        to = middle + SteadySteps / 2 * lastDigit;
    } else {
        from -= (high - low) * Margin;
        to += (high - low) * Margin;
    }
    const double step = roundStep((to - from) / (WantedTicks - 1));
    ValueAxis axis;
    axis.min = std::floor(from / step + 1e-9) * step;
    axis.max = std::ceil(to / step - 1e-9) * step;
    axis.ticks = int(std::lround((axis.max - axis.min) / step)) + 1;
    axis.decimals = std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
    return axis;
}

} // namespace zw
