/*
 * Cuts Modbus TCP frames off a connection's byte stream and answers them for one device. takeFrame
 * removes one frame from the front of the buffer. answerRequest looks up the unit, checks the
 * function and the PDU size, and hands the request to one of three handlers. Each handler returns
 * either a finished frame or, for a coil switched on, a scale command for the caller to run.
 * commandDone later builds that reply from the same request. Every reply reuses the request's
 * transaction and unit.
 */
#include "gateway/ModbusRequest.h"

#include "gateway/ModbusRegisters.h"

namespace zw::gateway {

namespace {

constexpr std::size_t HeaderSize = 7; // transaction, protocol, length (2 bytes each), unit
constexpr int MaxPduSize = 253;
constexpr std::uint8_t ReadCoils = 0x01;
constexpr std::uint8_t ReadInputRegisters = 0x04;
constexpr std::uint8_t WriteSingleCoil = 0x05;
constexpr int MaxRegistersRead = 125;
constexpr int MaxCoilsRead = 2000;

std::uint16_t word(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

void putWord(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

// Wraps a PDU in an MBAP header with protocol 0 and a length counting the unit byte plus the PDU,
// so a 5-byte PDU gives length 6.
std::string frameOf(const ModbusFrame& request, const std::string& pdu)
{
    std::string out;
    putWord(out, request.transaction);
    putWord(out, 0);
    putWord(out, static_cast<std::uint16_t>(pdu.size() + 1));
    out += static_cast<char>(request.unit);
    return out + pdu;
}

// The reply echoes the function code with its top bit set (0x04 becomes 0x84), followed by the
// exception code.
std::string exceptionFrame(const ModbusFrame& request, std::uint8_t code)
{
    const auto function = request.pdu.empty() ? 0 : static_cast<unsigned char>(request.pdu[0]);
    return frameOf(request, {static_cast<char>((function | 0x80) & 0xFF), static_cast<char>(code)});
}

// Start and count of a read; an exception code when the count or the range is wrong.
std::optional<std::uint8_t> checkRange(std::uint16_t start, std::uint16_t count, int maxCount, int size)
{
    if (count < 1 || count > maxCount) return ModbusException::IllegalValue;
    // The sum is taken in int, so start 65535 with count 1 gives 65536 and is refused instead of
    // wrapping.
    if (start + count > size) return ModbusException::IllegalAddress;
    return std::nullopt;
}

ModbusAnswer readRegisters(const ModbusFrame& request, const GatewayDevice& device, std::int64_t nowMs)
{
    const std::uint16_t start = word(request.pdu, 1);
    const std::uint16_t count = word(request.pdu, 3);
    if (auto code = checkRange(start, count, MaxRegistersRead, Register::Total))
        return {exceptionFrame(request, *code), {}};
    const InputRegisters registers = inputRegisters(device, nowMs);
    // The byte count is twice the register count; at most 125 registers keeps it within one byte
    // (250).
    std::string pdu{static_cast<char>(ReadInputRegisters), static_cast<char>(count * 2)};
    for (int i = start; i < start + count; ++i) putWord(pdu, registers[i]);
    return {frameOf(request, pdu), {}};
}

ModbusAnswer readCoils(const ModbusFrame& request)
{
    const std::uint16_t start = word(request.pdu, 1);
    const std::uint16_t count = word(request.pdu, 3);
    if (auto code = checkRange(start, count, MaxCoilsRead, ScaleCommandCount))
        return {exceptionFrame(request, *code), {}};
    // The coils are momentary: a command runs and the coil is off again.
    std::string pdu{static_cast<char>(ReadCoils), static_cast<char>((count + 7) / 8)};
    // Each coil takes one bit, rounded up to whole bytes: 10 coils need 2 zero bytes.
    pdu.append((count + 7) / 8, '\0');
    return {frameOf(request, pdu), {}};
}

ModbusAnswer writeCoil(const ModbusFrame& request, bool allowCommands)
{
    if (!allowCommands) return {exceptionFrame(request, ModbusException::IllegalFunction), {}};
    const std::uint16_t coil = word(request.pdu, 1);
    const std::uint16_t value = word(request.pdu, 3);
    if (value != 0xFF00 && value != 0x0000)
        return {exceptionFrame(request, ModbusException::IllegalValue), {}};
    if (coil >= ScaleCommandCount) return {exceptionFrame(request, ModbusException::IllegalAddress), {}};
    // Switching a coil off has nothing to run, so it is acknowledged at once by echoing the
    // request.
    if (value == 0) return {frameOf(request, request.pdu), {}};
    // Switching a coil on leaves the response empty; the caller runs the command and answers later
    // through commandDone.
    return {{}, static_cast<ScaleCommand>(coil)};
}

} // namespace

FrameStatus takeFrame(std::string& buffer, ModbusFrame& frame)
{
    if (buffer.size() < HeaderSize) return FrameStatus::Incomplete;
    const std::uint16_t protocol = word(buffer, 2);
    const std::uint16_t length = word(buffer, 4);
    // A length below 2 cannot hold the unit and a function code, and one above 254 exceeds the
    // largest PDU. In either case the next frame's start cannot be found.
    if (protocol != 0 || length < 2 || length > MaxPduSize + 1) return FrameStatus::Broken;
    // The length counts from the unit byte, so the frame is six bytes plus length: length 6 gives
    // 12 bytes with a 5-byte PDU.
    const std::size_t total = HeaderSize - 1 + length;
    if (buffer.size() < total) return FrameStatus::Incomplete;
    frame.transaction = word(buffer, 0);
    frame.unit = static_cast<std::uint8_t>(buffer[6]);
    frame.pdu = buffer.substr(HeaderSize, total - HeaderSize);
    buffer.erase(0, total);
    return FrameStatus::Complete;
}

ModbusAnswer answerRequest(const ModbusFrame& request, const UnitLookup& units, std::int64_t nowMs,
                           bool allowCommands)
{
    const GatewayDevice* device = units(request.unit);
    if (!device) return {exceptionFrame(request, ModbusException::TargetFailed), {}};
    // takeFrame only passes a length of at least 2, so the PDU holds at least the function code.
    const auto function = static_cast<std::uint8_t>(request.pdu[0]);
    const bool known = function == ReadCoils || function == ReadInputRegisters || function == WriteSingleCoil;
    if (!known) return {exceptionFrame(request, ModbusException::IllegalFunction), {}};
    // Each of the three carries an address and a count or a value: four bytes after the code.
    if (request.pdu.size() != 5) return {exceptionFrame(request, ModbusException::IllegalValue), {}};
    if (function == ReadInputRegisters) return readRegisters(request, *device, nowMs);
    if (function == ReadCoils) return readCoils(request);
    return writeCoil(request, allowCommands);
}

std::string commandDone(const ModbusFrame& request, bool ok)
{
    return ok ? frameOf(request, request.pdu) : exceptionFrame(request, ModbusException::DeviceFailure);
}

} // namespace zw::gateway
