/*
 * Models the timing of one shared serial line without threads. write() places each host byte at
 * the moment it would finish on the line and hands it to every device. deliver() decides whether a
 * device hears the byte and, when a command completes, schedules the answer's bytes. Answers wait
 * in toHost_, a queue kept sorted by arrival time that read(), nextArrival() and nextAnswerEnd()
 * consume or inspect. log_ records each command and answer for commands().
 */
#include "sim/Bus.h"

#include <algorithm>

namespace zw::sim {

Micros byteTime(int baud, bool parity)
{
    const Micros bits = parity ? 11 : 10;
    // Rounded up to whole microseconds: 9600 Bd without parity gives 1042, 38400 Bd with even
    // parity gives 287.
    return (bits * 1'000'000 + baud - 1) / baud;
}

Device& Bus::addDevice(DeviceConfig config)
{
    stations_.push_back({Device(std::move(config))});
    return stations_.back().device;
}

void Bus::write(Micros t, std::string_view bytes, LineSettings line)
{
    // An unknown parity counts as no parity bit.
    const Micros duration = byteTime(line.baud, line.parity == Parity::Even);
    // Bytes start after whatever the host sent earlier is still on the line.
    Micros at = std::max(t, lineBusyUntil_);
    for (char c : bytes) {
        at += duration;
        // Every device gets every byte, selected or not; each keeps its own assembler.
        for (int i = 0; i < deviceCount(); ++i) deliver(i, c, at, line);
    }
    lineBusyUntil_ = at;
}

// A device hears a byte only at its own rate, and at its own parity when the host's is known; at
// any other setting the byte is noise to it.
void Bus::deliver(int index, char c, Micros at, const LineSettings& line)
{
    Station& station = stations_[index];
    // Copied before receive() because ADR or BDR may change the device's config while acting.
    const DeviceConfig before = station.device.config();
    // With the host's parity unknown, the rate alone decides.
    bool heard = before.baud == line.baud && (!line.parity || *line.parity == before.parity);
    // The device acts after the bus latency plus any extra latency fault. receive() gets this time
    // in milliseconds.
    Micros actsAt = at + latency_ + Micros(station.device.faults().extraLatencyMs) * 1000;
    auto exchange = station.device.receive(c, !heard, actsAt / 1000);
    if (!exchange) return;
    log_.push_back({at, index, BusEvent::Kind::Command, exchange->command});
    if (exchange->answer.empty()) return;

    // The answer goes out at the settings the command came in with (a BDR changes them only after).
    const Micros duration = byteTime(before.baud, before.parity == Parity::Even);
    // An answer never starts before the same station's previous answer has ended; answers of
    // different stations may overlap.
    Micros start = std::max(actsAt + Micros(exchange->lateMs) * 1000, station.sendingUntil);
    Micros end = start + duration * Micros(exchange->answer.size());
    for (std::size_t k = 0; k < exchange->answer.size(); ++k) {
        Arrival arrival{start + duration * Micros(k + 1), exchange->answer[k], end};
        // upper_bound keeps toHost_ sorted and places equal times after those already queued, so
        // answer bytes keep their order.
        auto later = std::upper_bound(toHost_.begin(), toHost_.end(), arrival.at,
                                      [](Micros t, const Arrival& a) { return t < a.at; });
        toHost_.insert(later, arrival);
    }
    station.sendingUntil = end;
    // The answer is logged at the time its last byte arrives.
    log_.push_back({end, index, BusEvent::Kind::Answer, exchange->answer});
}

std::string Bus::read(Micros t)
{
    std::string bytes;
    while (!toHost_.empty() && toHost_.front().at <= t) {
        bytes += toHost_.front().c;
        toHost_.pop_front();
    }
    return bytes;
}

std::optional<Micros> Bus::nextArrival() const
{
    if (toHost_.empty()) return std::nullopt;
    return toHost_.front().at;
}

std::optional<Micros> Bus::nextAnswerEnd() const
{
    if (toHost_.empty()) return std::nullopt;
    return toHost_.front().answerEnd;
}

std::vector<std::string> Bus::commands(int index) const
{
    std::vector<std::string> texts;
    for (const auto& e : log_)
        if (e.device == index && e.kind == BusEvent::Kind::Command) texts.push_back(e.text);
    return texts;
}

} // namespace zw::sim
