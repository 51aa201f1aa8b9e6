#pragma once

namespace zw {

struct Context;

// Reads the identification, then the page group ParamGroup (0: all) into the mirror, and shows it.
void ReadIdentificationAndParameters(Context& context);

// Reads the page group ParamGroup (0: all) into the mirror.
void ReadParameterGroup(Context& context);

} // namespace zw
