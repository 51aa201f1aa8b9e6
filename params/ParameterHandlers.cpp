/*
 * Maps the three parameter-page handler names to their functions; the table is built once, on the
 * first call, and shared after that.
 */
#include "params/ParameterHandlers.h"

#include "params/ParamRead.h"
#include "params/ParamWrite.h"

namespace zw {

const HandlerTable& parameterHandlers()
{
    static const HandlerTable table{
        {"All_Read_ZWParameter", All_Read_ZWParameter},
        {"All_write_ZWParameter", All_write_ZWParameter},
        {"PageControlParameters1Change", PageControlParameters1Change},
    };
    return table;
}

} // namespace zw
