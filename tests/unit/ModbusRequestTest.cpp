// The gateway's Modbus TCP side without sockets: framing of a client's byte stream and the answer
// to each request.

#include "gateway/ModbusRequest.h"

#include <gtest/gtest.h>

using namespace zw::gateway;

namespace {

// Each value is cut to one char, so values above 0xFF are not rejected.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// A request frame: transaction 0x0102, protocol 0, the length, unit, PDU.
std::string frame(int unit, const std::string& pdu)
{
    // The length field counts the unit byte plus the PDU. Its high byte is fixed at 0, so PDUs are
    // kept under 255 bytes.
    return bytes({0x01, 0x02, 0, 0, 0, static_cast<int>(pdu.size() + 1), unit}) + pdu;
}

struct Units {
    GatewayDevice device;
    Units()
    {
        // A single online device at address 5. Its raw value 258 is 0x0102, which the register
        // read below returns as 0, 0, 1, 2.
        device.address = 5;
        device.online = device.hasValue = true;
        device.raw = 258;
        device.valueAtMs = 0;
    }
    UnitLookup lookup()
    {
        // Any unit other than 5 gets nullptr, which the answers report as exception 0x0B.
        return [this](int unit) { return unit == 5 ? &device : nullptr; };
    }
};

ModbusAnswer answer(const std::string& request, bool allowCommands = false)
{
    // The static device is shared by every call. Each request must frame completely and is
    // answered at time 0.
    static Units units;
    std::string buffer = request;
    ModbusFrame f;
    EXPECT_EQ(takeFrame(buffer, f), FrameStatus::Complete);
    return answerRequest(f, units.lookup(), 0, allowCommands);
}

} // namespace

TEST(ModbusFraming, FramesAreTakenWholeAndGarbageEndsTheStream)
{
    const std::string read = frame(5, bytes({0x04, 0, 0, 0, 10}));
    // A whole frame followed by nine bytes of a second one. Taking a frame removes only the whole
    // frame, and the partial bytes stay in the buffer as Incomplete.
    std::string buffer = read + read.substr(0, 9);
    ModbusFrame f;
    EXPECT_EQ(takeFrame(buffer, f), FrameStatus::Complete);
    EXPECT_EQ(f.transaction, 0x0102);
    EXPECT_EQ(f.unit, 5);
    EXPECT_EQ(f.pdu, bytes({0x04, 0, 0, 0, 10}));
    EXPECT_EQ(takeFrame(buffer, f), FrameStatus::Incomplete);
    EXPECT_EQ(buffer, read.substr(0, 9));

    const std::string broken[] = {
        "GET / HTTP/1.1\r\n\r\n",              // protocol id "/ " is not 0
        bytes({0, 1, 0, 0, 0, 1, 5, 4}),       // length 1: a unit without a function
        bytes({0, 1, 0, 0, 0x01, 0x00, 5, 4}), // length 256: beyond any PDU
    };
    // A bad protocol id, a length too small for a function code, or a length too large marks the
    // stream Broken.
    for (std::string b : broken) EXPECT_EQ(takeFrame(b, f), FrameStatus::Broken) << b;
}

TEST(ModbusAnswers, ReadsWritesAndTheirExceptions)
{
    struct Case {
        const char* what;
        std::string request;
        bool allowCommands;
        std::string response; // empty: a command is to run
    };
    // An exception answer is the function code with 0x80 set, followed by the exception code. A
    // coil write that is allowed yields a command instead of an immediate response.
    const Case cases[] = {
        {"two registers from 2: the value in digits", frame(5, bytes({0x04, 0, 2, 0, 2})), false,
         frame(5, bytes({0x04, 4, 0, 0, 1, 2}))},
        {"a unit not on the bus", frame(7, bytes({0x04, 0, 0, 0, 1})), false, frame(7, bytes({0x84, 0x0B}))},
        {"registers beyond the map", frame(5, bytes({0x04, 0, 9, 0, 2})), false,
         frame(5, bytes({0x84, 0x02}))},
        {"no registers", frame(5, bytes({0x04, 0, 0, 0, 0})), false, frame(5, bytes({0x84, 0x03}))},
        {"a request too short", frame(5, bytes({0x04, 0, 0, 0})), false, frame(5, bytes({0x84, 0x03}))},
        {"holding registers", frame(5, bytes({0x03, 0, 0, 0, 1})), false, frame(5, bytes({0x83, 0x01}))},
        {"the coils read off", frame(5, bytes({0x01, 0, 0, 0, 4})), false, frame(5, bytes({0x01, 1, 0}))},
        {"a coil write without commands allowed", frame(5, bytes({0x05, 0, 1, 0xFF, 0})), false,
         frame(5, bytes({0x85, 0x01}))},
        {"tare", frame(5, bytes({0x05, 0, 1, 0xFF, 0})), true, ""},
        {"a coil switched off does nothing", frame(5, bytes({0x05, 0, 1, 0, 0})), true,
         frame(5, bytes({0x05, 0, 1, 0, 0}))},
        {"a coil beyond net", frame(5, bytes({0x05, 0, 4, 0xFF, 0})), true, frame(5, bytes({0x85, 0x02}))},
        {"a coil value neither on nor off", frame(5, bytes({0x05, 0, 0, 0x12, 0x34})), true,
         frame(5, bytes({0x85, 0x03}))},
    };
    for (const Case& c : cases) {
        const ModbusAnswer a = answer(c.request, c.allowCommands);
        EXPECT_EQ(a.response, c.response) << c.what;
        EXPECT_EQ(a.command.has_value(), c.response.empty()) << c.what;
    }
    // Switching coil 0 on asks for the Zero command.
    EXPECT_EQ(answer(frame(5, bytes({0x05, 0, 0, 0xFF, 0})), true).command, ScaleCommand::Zero);

    ModbusFrame tare;
    std::string buffer = frame(5, bytes({0x05, 0, 1, 0xFF, 0}));
    takeFrame(buffer, tare);
    // Once the command has run, success echoes the request and failure answers with exception code
    // 0x04.
    EXPECT_EQ(commandDone(tare, true), frame(5, bytes({0x05, 0, 1, 0xFF, 0})));
    EXPECT_EQ(commandDone(tare, false), frame(5, bytes({0x85, 0x04})));
}
