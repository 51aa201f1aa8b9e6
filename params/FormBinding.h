#pragma once

#include <string>
#include <string_view>

namespace zw {

struct Context;

// Writes the parameter mirror into the parameter pages and arranges them for the scale mode, the
// legal-for-trade mode and the language.
void ShowMirror(Context& context);

// Reads the parameter pages back into the mirror, with the range rules that make it safe to send.
void TakeForm(Context& context);

// Bridge values: 100000 counts are 1 mV/V. Both take a text as typed or shown and give the form's
// text: mV/V with five decimals, or whole counts, right-aligned in 8. Empty or unreadable texts
// give "0".
std::string CountsToMvv(std::string_view counts);
std::string mVvToCounts(std::string_view mvv);

} // namespace zw
