/*
 * Maps Select-page control names to their click handlers, in one table built on first call.
 */
#include "params/BusHandlers.h"

#include "params/BusScan.h"

namespace zw {

const HandlerTable& busHandlers()
{
    static const HandlerTable table{
        {"BusGrid1Click", BusGrid1Click},
        {"BusScan1Click", BusScan1Click},
        {"newADR1Click", newADR1Click},
    };
    return table;
}

} // namespace zw
