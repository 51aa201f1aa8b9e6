/*
 * Holds the static rule table of integer parameters and the operations built on it. findParam and
 * acceptsValue look up and check rules; ParameterSet keeps values in a name map with get and set;
 * factoryParameters builds one entry per rule from its initial value; restoreFrom walks the table
 * to keep the Retained counters. The table is the only list of integer parameter names.
 */
#include "sim/ParameterTable.h"

#include <algorithm>

namespace zw::sim {

namespace {

// Bounds of the LDW and LWT rows.
constexpr std::int32_t CountsLimit = 399999;

// A coherent scale: 300.0 kg in 3000 divisions of 0.1 kg, dead load at 0.1 mV/V, nominal load at
// 2.1 mV/V, so the load signal in counts maps straight onto the display.
constexpr ParamRule ParamRules[] = {
    {"TCR", 0, 65535, 3, ReadOnly | Retained},
    {"SUM", 0, 99999999, 15230, ReadOnly | Retained},
    {"FRS", Int24Min, Int24Max, 0, ReadOnly | Retained},
    {"AOV", 0, 65535, 0, ReadOnly | Retained},
    {"SOV", 0, 65535, 0, ReadOnly | Retained},
    {"TAV", Int24Min, Int24Max, 0, 0},
    {"PRT", 0, 9, 1, 0},
    {"SZA", -2000, 2000, 0, LegalForTrade},
    {"SFA", 180000, 220000, 200000, LegalForTrade},
    {"AOZ", 0, 65535, 178, 0},
    {"AOF", 0, 65535, 900, 0},
    {"TMM", 0, 2, 0, 0},
    {"ESC0", 0, 255, 27, CommaForm},
    {"ESC1", 0, 255, 64, CommaForm},
    {"ESC2", 0, 255, 0, CommaForm},
    {"ESC3", 0, 255, 0, CommaForm},
    {"ESC4", 0, 255, 0, CommaForm},
    {"ESC5", 0, 255, 27, CommaForm},
    {"ESC6", 0, 255, 100, CommaForm},
    {"ESC7", 0, 255, 3, CommaForm},
    {"ESC8", 0, 255, 0, CommaForm},
    {"ESC9", 0, 255, 0, CommaForm},
    {"PID", 0, 99999, 40, Retained},
    {"PES", 0, 90, 0, 0},
    {"PLB", 0, 90, 1, 0},
    {"PLE", 0, 90, 2, 0},
    {"FIN1", 0, 3, 0, CommaForm},
    {"TDL", 0, 99, 0, 0},
    {"FIN2", 0, 3, 0, CommaForm},
    {"BFS1", 0, 14, 0, CommaForm},
    {"BFL1", 0, 13, 0, CommaForm},
    {"BFS2", 0, 14, 0, CommaForm},
    {"BFL2", 0, 13, 0, CommaForm},
    {"SFU", 0, 3, 0, 0},
    {"MAL", 0, 4, 4, 0},
    {"LFT", 0, 2, 0, Retained},
    {"MFT", 0, 99999, 0, 0},
    {"EPT", 0, 99999, 0, 0},
    {"RFT", 0, 99999, 0, 0},
    {"TAD", 0, 99999, 0, 0},
    {"ENU", 0, 4, 2, LegalForTrade},
    {"ZSE", 0, 4, 0, LegalForTrade},
    {"ZTR", 0, 1, 0, LegalForTrade},
    {"MDT", 0, 4, 0, LegalForTrade},
    {"RSN", 1, 50, 1, LegalForTrade},
    {"DPT", 0, 4, 1, LegalForTrade},
    {"NOV", 0, 99999, 3000, LegalForTrade},
    {"MRA", 0, 1599999, 0, LegalForTrade},
    {"MRB", 0, 1599999, 0, LegalForTrade},
    {"ACA", 0, 99999, 98100, LegalForTrade},
    {"ACU", 0, 99999, 98100, LegalForTrade},
    {"FMD", 0, 4, 0, 0},
    {"ASF", 0, 8, 4, 0},
    {"TAS", 0, 1, 1, NoPassword},
    {"COF", 0, 4, 4, NoPassword},
    {"ICR", 0, 5, 0, 0},
    {"CWT", 10000, 120000, 100000, LegalForTrade},
    {"LDW", -CountsLimit, CountsLimit, 10000, LegalForTrade},
    {"LWT", -CountsLimit, CountsLimit, 210000, LegalForTrade},
    {"LIN1", 0, 99999, 0, LegalForTrade | CommaForm},
    {"LIM1", 0, 99999, 0, LegalForTrade | CommaForm},
    {"LIN2", 0, 99999, 0, LegalForTrade | CommaForm},
    {"LIM2", 0, 99999, 0, LegalForTrade | CommaForm},
    {"FUB", 0, 5, 1, 0},
    {"EDS", 0, 99, 0, 0},
    {"EDP", 0, 7, 0, 0},
    {"ED1", 0, 31, 13, 0},
    {"ED2", 0, 31, 10, 0},
    {"EDC", 0, 1, 0, 0},
};

// Protocols 6 and 7 of the external display came with firmware 73.
constexpr int FirstVersionWithAllDisplayProtocols = 73;

} // namespace

const ParamRule* findParam(std::string_view name)
{
    // Linear search with exact comparison, so case matters: "esc0" is not found.
    auto it = std::find_if(std::begin(ParamRules), std::end(ParamRules),
                           [&](const ParamRule& rule) { return rule.name == name; });
    return it == std::end(ParamRules) ? nullptr : &*it;
}

bool acceptsValue(const ParamRule& rule, std::int32_t value, int firmwareVersion)
{
    // Table range first, then the special sets: NOV 50 is inside 0..99999 but refused, while 0 and
    // 100 pass; RSN 3 is refused.
    if (value < rule.min || value > rule.max) return false;
    if (rule.name == "NOV") return value == 0 || value >= 100;
    if (rule.name == "RSN")
        return value == 1 || value == 2 || value == 5 || value == 10 || value == 20 || value == 50;
    // EDP 6 and 7 need firmware 73 or later; a version of 0 limits EDP to 0..5.
    if (rule.name == "EDP") return firmwareVersion >= FirstVersionWithAllDisplayProtocols || value <= 5;
    return true;
}

std::int32_t ParameterSet::get(std::string_view name) const
{
    auto it = values.find(name);
    // A name absent from the map reads as 0 instead of failing.
    return it == values.end() ? 0 : it->second;
}

void ParameterSet::set(std::string_view name, std::int32_t value)
{
    // A string key is only built when the name is new; the transparent comparator lets string_view
    // look up without allocating.
    auto it = values.find(name);
    if (it != values.end())
        it->second = value;
    else
        values.emplace(std::string(name), value);
}

void ParameterSet::restoreFrom(const ParameterSet& stored)
{
    // Starts from a copy of stored and puts the current Retained values back into it, so counters
    // such as TCR and SUM keep their values while everything else, switches and printer strings
    // included, comes from stored.
    ParameterSet restored = stored;
    for (const auto& rule : ParamRules)
        if (rule.has(Retained)) restored.set(rule.name, get(rule.name));
    *this = std::move(restored);
}

ParameterSet factoryParameters()
{
    ParameterSet set;
    // Switches 2 and 3 stay default-constructed with input 0, and the third printer string is
    // empty.
    for (const auto& rule : ParamRules) set.values.emplace(std::string(rule.name), rule.initial);
    set.switches[0] = {2, 0, 1500, 1400}; // gross above 150.0 kg
    set.switches[1] = {1, 0, 2000, 1900}; // net above 200.0 kg
    set.printerStrings = {"Weighing station 1", "Goods receipt", ""};
    return set;
}

} // namespace zw::sim
