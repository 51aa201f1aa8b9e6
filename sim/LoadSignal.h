#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zw::sim {

// The bridge signal on the device's input in counts (100000 = 1 mV/V): steady, or a periodic
// waveform so that a demonstration shows a changing weight.
class LoadSignal {
public:
    enum class Shape { Steady, Sine, Ramp, Square };

    static LoadSignal steady(std::int32_t counts) { return LoadSignal(Shape::Steady, counts, counts, 1); }
    // periodMs must be positive.
    static LoadSignal wave(Shape shape, std::int32_t min, std::int32_t max, std::int64_t periodMs)
    {
        return LoadSignal(shape, min, max, periodMs);
    }
    // "110000", "sine:MIN:MAX:PERIOD_MS", "ramp:MIN:MAX:PERIOD_MS" or "square:MIN:MAX:PERIOD_MS".
    static std::optional<LoadSignal> parse(std::string_view text);

    std::int32_t at(std::int64_t ms) const;

private:
    LoadSignal(Shape shape, std::int32_t min, std::int32_t max, std::int64_t periodMs)
        : shape_(shape), min_(min), max_(max), periodMs_(periodMs)
    {
    }

    Shape shape_;
    std::int32_t min_;
    std::int32_t max_;
    std::int64_t periodMs_;
};

} // namespace zw::sim
