// The simulated device's command parser and handlers on any bytes from the line.
#include "sim/Device.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zw::sim::Device device(zw::sim::DeviceConfig{});
    std::int64_t now = 0;
    // The selection first, so that the commands after it reach the handlers.
    for (char c : std::string_view("S01;")) device.receive(c, false, now);
    for (std::size_t i = 0; i < size; ++i) device.receive(static_cast<char>(data[i]), false, now += 2);
    return 0;
}
