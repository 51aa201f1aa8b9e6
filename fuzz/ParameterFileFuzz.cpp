// The parameter file reader on any bytes: a damaged or foreign file must give messages, not a crash.
#include "files/ParameterFile.h"
#include "params/ParamMirror.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zw::ParamMirror mirror;
    int cof = 0;
    zw::readParameterFile(std::string_view(reinterpret_cast<const char*>(data), size), mirror, cof);
    return 0;
}
