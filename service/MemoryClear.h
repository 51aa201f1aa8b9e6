#pragma once

#include "params/PageArrangement.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

struct Context;

// How long the program waits for the device to clear its memory; the device is silent meanwhile.
inline constexpr std::int64_t MemoryClearMs = 165000;

// The progress bar's own text: the time left in minutes and seconds, rounded up, in the menu's
// language ("2:15 left", "noch 2:15", "剩余 2:15").
std::string timeLeftText(std::int64_t ms, Language language);

// Clears the device's calibration and print data back to its built-in set, once the operator has
// confirmed it. The window stays responsive during the wait, but nothing else can start: no page,
// no menu; a close asked for meanwhile closes the window when the clear has ended.
void CleraEEPROMClick(Context& context, std::string_view sender);

} // namespace zw
