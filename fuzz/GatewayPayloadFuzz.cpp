// The gateway's encoders on any device record: the state, discovery and command-result JSON stay
// well-formed documents, and the registers are made for any value, status, error and age.
#include "gateway/GatewayJson.h"
#include "gateway/ModbusRegisters.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

namespace {

// Structure only: objects and arrays balanced outside strings, no raw control character, nothing
// after the document's end.
void requireWellFormed(const std::string& json)
{
    // Depth counts the objects and arrays open outside strings; a raw byte below 0x20 aborts
    // anywhere, inside a string or out.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (c < 0x20) std::abort();
        if (inString) {
            // A backslash skips the byte after it, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        // Depth back at zero before the last byte means text after the document, so "{}x" aborts
        // at the '}'. A top-level string or number aborts at its first byte.
        if (depth < 0 || (depth == 0 && i + 1 != json.size())) std::abort();
    }
    // This catches an object or string left open, and the document must be an object.
    if (depth != 0 || inString || json.front() != '{') std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zw::gateway;
    FuzzedDataProvider input(data, size);
    GatewayDevice d;
    d.address = input.ConsumeIntegral<int>();
    d.serial = input.ConsumeIntegral<int>();
    d.version = input.ConsumeIntegral<int>();
    // The range runs beyond the usual decimal counts on both sides, so the encoders also meet
    // negative and oversized values.
    d.dpt = input.ConsumeIntegralInRange<int>(-2, 9);
    d.enu = input.ConsumeIntegral<int>();
    d.nov = input.ConsumeIntegral<int>();
    d.online = input.ConsumeBool();
    d.hasValue = input.ConsumeBool();
    // The raw value spans the signed 24-bit range, -8388608 to 8388607.
    d.raw = input.ConsumeIntegralInRange<int>(-(1 << 23), (1 << 23) - 1);
    d.status = input.ConsumeIntegral<std::uint8_t>();
    d.error = input.ConsumeIntegral<int>();
    d.stable = input.ConsumeBool();
    d.valueAtMs = input.ConsumeIntegral<std::int64_t>();
    d.valueAtUnixMs = input.ConsumeIntegralInRange<std::int64_t>(0, 253402300799999LL);
    d.valueCount = input.ConsumeIntegral<std::uint32_t>();
    const Topics topics{input.ConsumeRandomLengthString(40), input.ConsumeRandomLengthString(40)};

    requireWellFormed(statePayload(d));
    requireWellFormed(discoveryPayload(topics, d));
    requireWellFormed(
        commandResultPayload(input.ConsumeRandomLengthString(60), input.ConsumeRandomLengthString(60)));
    const InputRegisters r = inputRegisters(d, input.ConsumeIntegral<std::int64_t>());
    // Whatever the record, the decimals register never exceeds 6, and the online bit of the status
    // register is set exactly when the device is online.
    if (r[Register::Decimals] > 6) std::abort();
    if ((r[Register::Status] & StatusFlag::Online) != (d.online ? StatusFlag::Online : 0)) std::abort();
    return 0;
}
