#pragma once

namespace zw {

struct Context;

// The start-up state of the controls, then the parameter mirror shown on the pages.
void SetControlDefaults(Context& context);

} // namespace zw
