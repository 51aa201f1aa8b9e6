/*
 * Turns a text description into a LoadSignal and evaluates it at a bus time. A bare integer gives
 * a steady signal, and a four-part colon form gives a waveform whose value is min plus the span
 * times a fraction of the current phase that depends on the shape.
 */
#include "sim/LoadSignal.h"

#include "sim/CommandParser.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace zw::sim {

namespace {

std::vector<std::string_view> splitColons(std::string_view text)
{
    std::vector<std::string_view> parts;
    // Splits at every colon and keeps empty fields, so "sine:1:2:3" gives four parts and text
    // without a colon gives one.
    for (std::size_t colon; (colon = text.find(':')) != std::string_view::npos; text.remove_prefix(colon + 1))
        parts.push_back(text.substr(0, colon));
    parts.push_back(text);
    return parts;
}

std::optional<std::int32_t> counts(std::string_view text)
{
    auto value = parseInteger(text);
    // Values outside 32 bits are refused, not truncated.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace

std::optional<LoadSignal> LoadSignal::parse(std::string_view text)
{
    auto parts = splitColons(text);
    if (parts.size() == 1) {
        auto value = counts(parts[0]);
        if (!value) return std::nullopt;
        return steady(*value);
    }
    if (parts.size() != 4) return std::nullopt;
    Shape shape;
    if (parts[0] == "sine")
        shape = Shape::Sine;
    else if (parts[0] == "ramp")
        shape = Shape::Ramp;
    else if (parts[0] == "square")
        shape = Shape::Square;
    else
        return std::nullopt;
    auto min = counts(parts[1]);
    auto max = counts(parts[2]);
    auto period = parseInteger(parts[3]);
    // at() divides by the period, so it must be positive; min above max is accepted and simply
    // runs the wave downward.
    if (!min || !max || !period || *period <= 0) return std::nullopt;
    return LoadSignal(shape, *min, *max, *period);
}

std::int32_t LoadSignal::at(std::int64_t ms) const
{
    // The double modulo maps negative times into range too; e.g. period 1000 and ms -250 give
    // phase 0.75.
    double phase =
        static_cast<double>(((ms % periodMs_) + periodMs_) % periodMs_) / static_cast<double>(periodMs_);
    double span = static_cast<double>(max_) - min_;
    double fraction = 0;
    switch (shape_) {
    case Shape::Steady: return min_;
    case Shape::Sine: fraction = (1 - std::cos(2 * std::numbers::pi * phase)) / 2; break;
    case Shape::Ramp: fraction = phase; break;
    case Shape::Square: fraction = phase < 0.5 ? 0 : 1; break;
    }
    // Rounded to the nearest count; e.g. ramp 0..1000 with period 4000 at ms 1000 gives 250.
    return static_cast<std::int32_t>(std::lround(min_ + span * fraction));
}

} // namespace zw::sim
