#pragma once

#include <string>
#include <string_view>

namespace zw {

// The factory number of an identification entry, in double quotes as the device takes it: from
// "ZW3185,1234567,P72" the part between the first two commas, from a text without comma the whole
// text. Model and version around it only serve as a template; quotes already there stay single.
std::string quotedFactoryNumber(std::string_view entry);

} // namespace zw
