#include "measure/MeasureHandlers.h"

namespace zw {

const HandlerTable& measureHandlers()
{
    static const HandlerTable table{};
    return table;
}

} // namespace zw
