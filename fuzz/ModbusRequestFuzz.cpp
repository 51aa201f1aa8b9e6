// The gateway's Modbus TCP side on any byte stream, taken in pieces as a socket delivers it: every
// frame is answered with a frame that names its transaction and its own length, and a broken stream
// is noticed instead of read past.
#include "gateway/ModbusRequest.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zw::gateway;
    FuzzedDataProvider input(data, size);
    const bool allowCommands = input.ConsumeBool();
    GatewayDevice device;
    device.online = device.hasValue = true;
    device.raw = -123456;
    device.dpt = 3;
    device.nov = 3000;
    const UnitLookup units = [&](int unit) { return unit % 3 == 1 ? &device : nullptr; };

    std::string received;
    while (input.remaining_bytes() > 0) {
        received += input.ConsumeRandomLengthString(300);
        ModbusFrame frame;
        for (;;) {
            const FrameStatus status = takeFrame(received, frame);
            if (status == FrameStatus::Broken) return 0;
            if (status == FrameStatus::Incomplete) break;
            const ModbusAnswer answer =
                answerRequest(frame, units, input.ConsumeIntegral<std::int64_t>(), allowCommands);
            const std::string response =
                answer.command ? commandDone(frame, input.ConsumeBool()) : answer.response;
            if (response.size() < 9 || response.size() > 260) std::abort();
            const auto length =
                (static_cast<unsigned char>(response[4]) << 8) | static_cast<unsigned char>(response[5]);
            if (static_cast<std::size_t>(length) + 6 != response.size()) std::abort();
            const auto transaction =
                (static_cast<unsigned char>(response[0]) << 8) | static_cast<unsigned char>(response[1]);
            if (transaction != frame.transaction || static_cast<std::uint8_t>(response[6]) != frame.unit)
                std::abort();
            if (answer.command && !allowCommands) std::abort();
        }
        if (received.size() > 260) std::abort(); // a whole frame waits at most 260 bytes
    }
    return 0;
}
