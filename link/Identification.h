#pragma once

#include <optional>
#include <string_view>

namespace zw {

// The identification text reads "model,serial,Pversion", e.g. "ZW3185,0012345,P73".

// The integer after the last "P", when that text is a whole integer ("P72" -> 72).
std::optional<int> idnVersionOf(std::string_view idn);

// The leading digits after the last "P" ("P07x" -> 7), 0 when none follow it; nullopt without "P".
std::optional<int> idnVersionDigitsOf(std::string_view idn);

// The number at the start of the text between the first and the last comma, 0 when that text
// does not start with digits. Taken from the first 39 characters, as the device's field allows.
int serialNumberOf(std::string_view idn);

} // namespace zw
