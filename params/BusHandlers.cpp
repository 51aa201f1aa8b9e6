#include "params/BusHandlers.h"

namespace zw {

const HandlerTable& busHandlers()
{
    static const HandlerTable table{};
    return table;
}

} // namespace zw
