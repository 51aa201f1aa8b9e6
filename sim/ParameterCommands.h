#pragma once

#include "sim/CommandParser.h"
#include "sim/ParameterTable.h"
#include "sim/Reply.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zw::sim {

// What decides whether a parameter write is taken.
struct WriteRules {
    bool unlocked = false;      // the password pair has been given
    bool legalForTrade = false; // LFT is not 0
    int firmwareVersion = 0;
};

// Queries and writes of the parameter set: the integer parameters of the table, the limit switches
// "LIVn" ("input,output,on,off") and the printer strings "PSTn". nullopt: the mnemonic is none of
// them.
std::optional<Reply> queryParameter(const ParameterSet& p, const Command& cmd);
std::optional<Reply> writeParameter(ParameterSet& p, const Command& cmd, const WriteRules& rules);

// The comma-separated integers of s ("1,0,5000,4800"); nullopt when one is not an integer.
std::optional<std::vector<long long>> parseIntegerList(std::string_view s);

} // namespace zw::sim
