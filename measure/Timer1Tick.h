#pragma once

#include <string_view>

namespace zw {

struct Context;

// One step of Timer1, run whenever the step has work (see PollWake): the internal-value view while it
// is shown, the terminal's receiver on the Commander page, else the measured-value poll and display
// while polling on a live link, each poll step followed by the data recording's step.
void Timer1Timer(Context& context, std::string_view sender);

} // namespace zw
