// The data-file plot on any bytes: the trend window opens whatever file the operator picks, so a
// damaged, cut or foreign file must give points, a damaged-line count or a message, not a crash.
#include "trend/DataFilePlot.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zw::parseDataFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
