#include "params/ParameterHandlers.h"

namespace zw {

const HandlerTable& parameterHandlers()
{
    static const HandlerTable table{};
    return table;
}

} // namespace zw
