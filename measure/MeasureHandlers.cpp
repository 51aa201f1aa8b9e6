#include "measure/MeasureHandlers.h"

#include "measure/ScaleOperations.h"
#include "measure/Timer1Tick.h"

namespace zw {

const HandlerTable& measureHandlers()
{
    static const HandlerTable table{
        {"CLRMINMAX1Click", CLRMINMAX1Click}, {"TARE1Click", TARE1Click}, {"TAS1Click", TAS1Click},
        {"Timer1Timer", Timer1Timer},         {"Zero1Click", Zero1Click},
    };
    return table;
}

} // namespace zw
