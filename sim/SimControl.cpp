#include "sim/SimControl.h"

#include "sim/CommandParser.h"
#include "sim/LoadSignal.h"

namespace zw::sim {

std::string applyControlLine(Bus& bus, std::string_view line)
{
    line = trimBlanks(line);
    if (line.empty()) return {};
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? "" : trimBlanks(line.substr(blank + 1));
    if (word != "load") return "unknown control \"" + std::string(word) + "\"; known: load SIGNAL";
    const auto signal = LoadSignal::parse(rest);
    if (!signal)
        return "load takes a number of counts or sine|ramp|square:MIN:MAX:PERIOD_MS, not \"" +
               std::string(rest) + "\"";
    for (int i = 0; i < bus.deviceCount(); ++i) bus.device(i).setLoad(*signal);
    return "load " + std::string(rest);
}

} // namespace zw::sim
