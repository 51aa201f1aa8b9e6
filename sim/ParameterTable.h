#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zw::sim {

// Limits of the 24-bit values the device sends.
inline constexpr std::int32_t Int24Min = -8388608;
inline constexpr std::int32_t Int24Max = 8388607;

enum ParamFlag : unsigned {
    ReadOnly = 1u,      // answers its query only; a write is refused as write-protected
    LegalForTrade = 2u, // locked while LFT is not 0
    CommaForm = 4u,     // written as "FIN1,v" instead of "FIN1v"
    Retained = 8u,      // counters kept by the device itself: restoring the stored set leaves them alone
    NoPassword = 16u,   // writable without the password pair
};

// One integer parameter of the device: its mnemonic, accepted range and the value it ships with.
struct ParamRule {
    std::string_view name;
    std::int32_t min;
    std::int32_t max;
    std::int32_t initial;
    unsigned flags;

    bool has(ParamFlag flag) const { return (flags & flag) != 0; }
};

const ParamRule* findParam(std::string_view name);
// Whether the device takes the value; the firmware version (number after the last "P" of the
// identification) decides how many external display protocols exist.
bool acceptsValue(const ParamRule& rule, std::int32_t value, int firmwareVersion);

struct LimitSwitch {
    int input = 0;  // 0 off, 1 net, 2 gross
    int output = 0; // 0 active high, 1 inverted
    std::int32_t on = 0;
    std::int32_t off = 0;
};

// The device's parameter set: what TDD1 stores and TDD0 or a restart brings back.
struct ParameterSet {
    std::map<std::string, std::int32_t, std::less<>> values;
    std::array<LimitSwitch, 4> switches;
    std::array<std::string, 3> printerStrings;

    std::int32_t get(std::string_view name) const;
    void set(std::string_view name, std::int32_t value);
    // Takes everything from stored except the retained counters.
    void restoreFrom(const ParameterSet& stored);
};

// The set the device leaves the factory with, and returns to after a memory clear.
ParameterSet factoryParameters();

} // namespace zw::sim
