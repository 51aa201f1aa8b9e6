/*
 * Turns lines typed at the running simulator into changes on the bus's devices. applyControlLine
 * trims the line, splits off the first word and hands the trimmed rest to one of three setters.
 * Each setter validates its argument, writes the new load, answer fault or extra latency into the
 * matching devices, and returns the text to show the operator. A refused argument comes back as
 * text too, and leaves every device as it was.
 */
#include "sim/SimControl.h"

#include "sim/CommandParser.h"
#include "sim/LoadSignal.h"

#include <optional>

namespace zw::sim {

namespace {

std::string setLoad(Bus& bus, std::string_view signalText)
{
    const auto signal = LoadSignal::parse(signalText);
    if (!signal)
        return "load takes a number of counts or sine|ramp|square:MIN:MAX:PERIOD_MS, not \"" +
               std::string(signalText) + "\"";
    // Validation is finished before this loop, so a bad signal never reaches any device.
    for (int i = 0; i < bus.deviceCount(); ++i) bus.device(i).setLoad(*signal);
    return "load " + std::string(signalText);
}

// "KIND" for every device, "KIND ADR" for the device at that address only.
std::string setFault(Bus& bus, std::string_view rule)
{
    // Without a blank, find gives npos and substr takes the whole rule as the kind: "silence" hits
    // every device, "silence 3" only address 3.
    const std::size_t blank = rule.find(' ');
    const std::string_view kind = rule.substr(0, blank);
    std::optional<long long> address;
    if (blank != std::string_view::npos) {
        address = parseInteger(trimBlanks(rule.substr(blank + 1)));
        if (!address) return "fault takes KIND [ADR], not \"" + std::string(rule) + "\"";
    }
    static constexpr std::pair<std::string_view, AnswerFault> Kinds[] = {{"none", AnswerFault::None},
                                                                         {"silence", AnswerFault::Silence},
                                                                         {"garbage", AnswerFault::Garbage},
                                                                         {"corrupt", AnswerFault::Corrupt}};
    for (const auto& [name, fault] : Kinds) {
        if (kind != name) continue;
        int changed = 0;
        for (int i = 0; i < bus.deviceCount(); ++i) {
            if (address && bus.device(i).config().address != *address) continue;
            bus.device(i).faults().answer = fault;
            ++changed;
        }
        // An address that matches no device leaves changed at 0 and is reported instead of being
        // echoed as done.
        if (address && changed == 0) return "no device at address " + std::to_string(*address);
        return "fault " + std::string(rule);
    }
    // Reached only when the kind matches none of the four names.
    return "fault is none, silence, garbage or corrupt, not \"" + std::string(kind) + "\"";
}

std::string setLatency(Bus& bus, std::string_view msText)
{
    const auto ms = parseInteger(msText);
    // The bounds are checked on the long long before the cast to int.
    if (!ms || *ms < 0 || *ms > 60000)
        return "latency takes 0 ... 60000 ms, not \"" + std::string(msText) + "\"";
    for (int i = 0; i < bus.deviceCount(); ++i) bus.device(i).faults().extraLatencyMs = static_cast<int>(*ms);
    return "latency " + std::to_string(*ms);
}

} // namespace

std::string applyControlLine(Bus& bus, std::string_view line)
{
    line = trimBlanks(line);
    // An empty reply tells the caller to print nothing, so blank lines stay quiet.
    if (line.empty()) return {};
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? "" : trimBlanks(line.substr(blank + 1));
    if (word == "load") return setLoad(bus, rest);
    if (word == "fault") return setFault(bus, rest);
    if (word == "latency") return setLatency(bus, rest);
    return "unknown control \"" + std::string(word) + "\"; known: load SIGNAL, fault KIND [ADR], latency MS";
}

} // namespace zw::sim
