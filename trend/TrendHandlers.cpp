/*
 * Maps Trend1Click to opening the trend window; with no trend sink in the context it does nothing.
 */
#include "trend/TrendHandlers.h"

#include "panel/Context.h"

namespace zw {

const HandlerTable& trendHandlers()
{
    static const HandlerTable table{
        {"Trend1Click",
         [](Context& c, std::string_view) {
             if (c.trend) c.trend->open();
         }},
    };
    return table;
}

} // namespace zw
