#pragma once

namespace zw {

struct Context;

// One step of the Measure page display: polls, and when a new value came in shows it with its unit,
// NET marker, status, activity sign, maximum, minimum and difference. A device error is read with
// "ERR?" and explained for 2.5 s.
void ShowMeasValue(Context& context);

} // namespace zw
