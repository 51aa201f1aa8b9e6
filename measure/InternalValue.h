#pragma once

namespace zw {

struct Context;

// One step of the internal-value view (adjustment sub-page and service page): asks the selected
// device for its bridge signal with "MIV?;" and shows it in mV/V, or dashes when no answer came.
void InternalValueStep(Context& context);

} // namespace zw
