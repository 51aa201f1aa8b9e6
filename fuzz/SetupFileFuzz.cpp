// The setup file and the port map, as any text editor may leave them.
#include "app/SetupFile.h"
#include "link/PortMap.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zw::parseSetupFile(text);
    for (int com = 1; com <= 30; ++com) zw::comEntryOf(text, com);
    zw::comNumberOf(text);
    return 0;
}
