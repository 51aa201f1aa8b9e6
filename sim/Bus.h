#pragma once

#include "link/Port.h"
#include "sim/Device.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::sim {

using Micros = std::int64_t;

// How the host drives the line. The parity is unknown on a pseudo-terminal, which always runs 8N1.
struct LineSettings {
    int baud = 9600;
    std::optional<Parity> parity;
};

// Time one character takes on the line: start bit, 8 data bits, parity bit if any, stop bit.
Micros byteTime(int baud, bool parity);

struct BusEvent {
    enum class Kind { Command, Answer };
    Micros at;  // commands: when their ";" was received; answers: when their last byte arrived
    int device; // index in the bus
    Kind kind;
    std::string text;
};

// Devices on one serial line, driven by the host's writes and reads at given times; no threads.
// Host bytes reach the devices one after another as the line allows. A device acts when a ";"
// arrives; after the processing latency its answer travels back byte by byte.
class Bus {
public:
    explicit Bus(Micros latency = 2000) : latency_(latency) {}

    Device& addDevice(DeviceConfig config);
    Device& device(int index) { return stations_.at(index).device; }
    int deviceCount() const { return static_cast<int>(stations_.size()); }

    // Written bytes go onto the line in order, after whatever the host sent before.
    void write(Micros t, std::string_view bytes, LineSettings line);
    // Takes the answer bytes that have arrived by t.
    std::string read(Micros t);
    std::optional<Micros> nextArrival() const;
    // When the last byte of the answer now arriving will be in.
    std::optional<Micros> nextAnswerEnd() const;
    // Discards what has arrived by t; bytes still on the line arrive later.
    void purge(Micros t) { read(t); }

    const std::vector<BusEvent>& log() const { return log_; }
    // The commands device index acted on, in order.
    std::vector<std::string> commands(int index) const;

private:
    struct Station {
        Device device;
        Micros sendingUntil = 0;
    };
    struct Arrival {
        Micros at;
        char c;
        Micros answerEnd;
    };

    void deliver(int index, char c, Micros at, const LineSettings& line);

    std::deque<Station> stations_;
    std::deque<Arrival> toHost_;
    std::vector<BusEvent> log_;
    Micros latency_;
    Micros lineBusyUntil_ = 0;
};

} // namespace zw::sim
