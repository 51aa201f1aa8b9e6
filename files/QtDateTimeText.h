#pragma once

#include "files/DateTimeText.h"

namespace zw {

// Date and time in the formats of Qt's system locale: short date, long time.
DateTimeText qtDateTimeText();

} // namespace zw
