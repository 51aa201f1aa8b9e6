#pragma once

#include <string_view>

namespace zw {

struct Context;

// The frame of a Read or Write button of the parameter pages: busy cursor, the poll kept off the
// parameter page, both page controls disabled, ParamGroup from the button's name; then work, and
// everything given back as it was.
void exchangeParameters(Context& context, std::string_view button, void (*work)(Context&));

} // namespace zw
