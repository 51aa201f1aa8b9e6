/*
 * Maps the Measure page's event names to their handlers in one table, built on the first call and
 * handed out by reference on every later one.
 */
#include "measure/MeasureHandlers.h"

#include "measure/DataRecording.h"
#include "measure/ScaleOperations.h"
#include "measure/Timer1Tick.h"

namespace zw {

const HandlerTable& measureHandlers()
{
    // A function-local static, so all callers share this one map.
    static const HandlerTable table{
        {"ButtonRecordbyHand32Click", ButtonRecordbyHand32Click},
        {"FileRecord32Click", FileRecord32Click},
        {"RecordTime32Change", RecordTime32Change},
        {"Start32Click", Start32Click},
        {"CLRMINMAX1Click", CLRMINMAX1Click},
        {"TARE1Click", TARE1Click},
        {"TAS1Click", TAS1Click},
        {"Timer1Timer", Timer1Timer},
        {"Zero1Click", Zero1Click},
    };
    return table;
}

} // namespace zw
