#pragma once

#include "measure/ManualPollTimer.h"

namespace zw::test {

// Timer1 for tests: it never ticks by itself.
using FakePollTimer = ManualPollTimer;

} // namespace zw::test
