#pragma once

namespace zw {

// The value axis of the trend: round ends, a tick every 1, 2 or 5 times a power of ten, and labels
// with just the decimals that step needs.
struct ValueAxis {
    double min = 0;
    double max = 0;
    int ticks = 0;    // tick marks from min to max, both ends included
    int decimals = 0; // of every label

    bool operator==(const ValueAxis&) const = default;
};

// The axis for values between low and high. Values that hardly move (a steady load) get a span of a
// few steps of their last shown digit around them, so that the labels read 76 77 78 79 80 and not
// 77.999900 ... 78.000100; otherwise the values keep a small margin to the ends.
ValueAxis valueAxis(double low, double high);

} // namespace zw
