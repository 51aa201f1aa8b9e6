#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The factory number of an identification entry, in double quotes as the device takes it: from
// "ZW3185,1234567,P72" the part between the first two commas, from a text without comma the whole
// text. Model and version around it only serve as a template; quotes already there stay single.
// Nothing when the number itself holds a ";" or a quote: either would end the command or its text
// there, and the rest would reach the device as commands of their own.
std::optional<std::string> quotedFactoryNumber(std::string_view entry);

} // namespace zw
