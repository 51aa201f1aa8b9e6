#pragma once

#include "trend/TrendRing.h"
#include "ui/TranslationTable.h"

#include <string_view>

namespace zw {

// Where the values the Measure page shows go besides the display: the trend window of the window
// program. It takes them as they come, so the trend costs no request on the line.
class TrendSink {
public:
    virtual ~TrendSink() = default;
    // A value just shown, with the unit shown beside it (blank while the device gives none).
    virtual void measured(const TrendSample& sample, std::string_view unit) = 0;
    // Shows the trend window, or brings it to the front.
    virtual void open() = 0;
    // Shows its texts in a column of the main window's table (1 english, 2 chinese, 3 german).
    virtual void showTexts(const TranslationTable&, int) {}
};

} // namespace zw
