/*
 * Exercises the simulated serial Bus, where timestamps in microseconds decide when written
 * commands reach each device and when answers can be read. The tests cover answer timing from byte
 * time, latency and injected delays, stalls, silence after a count of answers, purge, selection,
 * rate and parity matching, recovery from noise and broadcast rate changes. The last test covers
 * applyControlLine, which edits the load, the faults and the latency of the bus's devices from
 * text lines.
 */
#include "sim/Bus.h"
#include "sim/SimControl.h"

#include <gtest/gtest.h>

namespace zw::sim {
namespace {

// Config for one device at the given address; baud and parity default to 9600 Bd with even parity,
// the settings most writes here use.
DeviceConfig deviceAt(int address, int baud = 9600, Parity parity = Parity::Even)
{
    DeviceConfig config;
    config.address = address;
    config.baud = baud;
    config.parity = parity;
    return config;
}

TEST(SimBus, AnswerFollowsCommandTimeLatencyAndAnswerTime)
{
    struct Case {
        int baud;
        Parity parity;
        Micros latency;
        int extraMs;
    };
    for (const auto& c : {Case{9600, Parity::Even, 2000, 0}, Case{1200, Parity::None, 5000, 40}}) {
        Bus bus(c.latency);
        bus.addDevice(deviceAt(1, c.baud, c.parity)).faults().extraLatencyMs = c.extraMs;
        // Time for one byte at this rate; the flag adds the parity bit.
        const Micros byte = byteTime(c.baud, c.parity == Parity::Even);
        // Two writes at once: the second goes out after the first has left the line.
        bus.write(0, "S01;", {c.baud, c.parity});
        bus.write(0, "IDN?;", {c.baud, c.parity});

        // Nine command bytes go out, then the device waits the bus latency plus its extra delay,
        // and the first answer byte travels one byte time; S01 itself is not answered. In the 1200
        // Bd case the wait is 5000 µs plus 40 ms.
        const Micros firstByte = 9 * byte + c.latency + c.extraMs * 1000 + byte;
        ASSERT_EQ(bus.nextArrival(), firstByte) << c.baud;
        // The 20-byte IDN answer ends 19 byte times after its first byte.
        EXPECT_EQ(bus.nextAnswerEnd(), firstByte + 19 * byte) << c.baud;
        EXPECT_EQ(bus.read(firstByte - 1), "");
        EXPECT_EQ(bus.read(firstByte), "Z");
        EXPECT_EQ(bus.read(firstByte + 19 * byte), "W3185,0012345,P73\r\n");
    }
}

TEST(SimBus, StalledAnswerComesLateOnceAndHoldsUpTheNext)
{
    Bus bus;
    bus.addDevice(deviceAt(1)).faults().stall = Stall{1, 300};
    bus.write(0, "S01;ADR?;", {9600, Parity::Even});
    const Micros first = *bus.nextAnswerEnd();
    EXPECT_EQ(bus.read(first), "01\r\n");

    bus.write(first, "ADR?;ADR?;", {9600, Parity::Even});
    const Micros late = *bus.nextArrival();
    EXPECT_GT(late, first + 300'000);
    EXPECT_EQ(bus.read(late + 300'000), "01\r\n01\r\n"); // the second answer waits behind the late one

    bus.write(late + 300'000, "ADR?;", {9600, Parity::Even});
    // After the late answer, timing is back to normal: the next answer ends within 20 ms of its
    // write.
    EXPECT_LT(*bus.nextAnswerEnd(), late + 320'000);
}

TEST(SimBus, DeviceFallsSilentAfterItsAnswersWhileTheOthersGoOn)
{
    Bus bus;
    DeviceConfig fading = deviceAt(1);
    fading.silentAfter = 2;
    bus.addDevice(fading);
    bus.addDevice(deviceAt(2));
    bus.write(0, "S01;ADR?;ADR?;ADR?;S02;ADR?;", {9600, Parity::Even});
    // Device 1 falls silent after two answers, so its third ADR? goes unanswered, while device 2
    // still answers after S02.
    EXPECT_EQ(bus.read(1'000'000), "01\r\n01\r\n02\r\n");
}

TEST(SimBus, PurgeKeepsWhatIsStillOnTheLine)
{
    Bus bus;
    bus.addDevice(deviceAt(1));
    bus.write(0, "S01;IDN?;", {9600, Parity::Even});
    const Micros byte = byteTime(9600, true);
    // Purging five byte times after the first arrival drops the six bytes already received and
    // keeps those still on the line.
    bus.purge(*bus.nextArrival() + 5 * byte); // "ZW3185" has arrived
    EXPECT_EQ(bus.read(*bus.nextAnswerEnd()), ",0012345,P73\r\n");
}

TEST(SimBus, OnlyTheSelectedDeviceAnswers)
{
    Bus bus;
    bus.addDevice(deviceAt(1));
    bus.addDevice(deviceAt(2));
    bus.write(0, ";S02;ADR?;", {9600, Parity::Even});
    EXPECT_EQ(bus.read(1'000'000), "02\r\n");
    // Device 1 records only S02: once another address is selected, it ignores the ADR? that
    // follows.
    EXPECT_EQ(bus.commands(0), std::vector<std::string>{"S02"});
    EXPECT_EQ(bus.commands(1), (std::vector<std::string>{"S02", "ADR?"}));
}

TEST(SimBus, DeviceHearsOnlyItsOwnRateAndParity)
{
    struct Case {
        LineSettings line;
        const char* answer;
    };
    const Case cases[] = {
        {{9600, Parity::Even}, "01\r\n"},
        {{9600, std::nullopt}, "01\r\n"}, // a pseudo-terminal: parity unknown
        {{9600, Parity::None}, ""},
        {{19200, Parity::Even}, ""},
    };
    for (const auto& c : cases) {
        Bus bus;
        bus.addDevice(deviceAt(1));
        // Settings that do not match the device's make its input unreadable, so nothing is
        // answered.
        bus.write(0, ";S01;ADR?;", c.line);
        EXPECT_EQ(bus.read(1'000'000), c.answer) << c.line.baud;
    }
}

TEST(SimBus, NoiseLastsUntilTheNextCleanSemicolon)
{
    Bus bus;
    bus.addDevice(deviceAt(1));
    bus.write(0, "S01;IDN?;", {19200, Parity::Even});
    // Without the leading ";" the selection would be taken as the tail of the noise.
    bus.write(100'000, "S01;ADR?;", {9600, Parity::Even});
    // The 19200 Bd write is noise to a 9600 Bd device; the later S01 is read as the tail of that
    // noise, so ADR? finds the device unselected.
    EXPECT_EQ(bus.read(1'000'000), "");
    bus.write(1'000'000, ";S01;ADR?;", {9600, Parity::Even});
    EXPECT_EQ(bus.read(2'000'000), "01\r\n");
}

TEST(SimBus, BaudBroadcastOfTheScanReachesEveryDevice)
{
    Bus bus;
    bus.addDevice(deviceAt(1, 9600, Parity::Even));
    bus.addDevice(deviceAt(2, 4800, Parity::None));
    bus.addDevice(deviceAt(3, 38400, Parity::Even));
    Micros t = 0;
    // The broadcast is sent at every rate and both parities, 150 ms apart, so it reaches each
    // device at whatever settings it has; BDR4,0 moves all three to 19200 Bd without parity.
    for (int baud : BaudRates) {
        for (Parity parity : {Parity::None, Parity::Even}) {
            bus.write(t, ";s98;BDR4,0;", {baud, parity});
            t += 150'000;
        }
    }
    EXPECT_EQ(bus.read(t), ""); // a broadcast is never answered
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bus.device(i).config().baud, 19200) << i;
        EXPECT_EQ(bus.device(i).config().parity, Parity::None) << i;
    }
    // The old settings no longer reach device 3; only the new ones do.
    bus.write(t, ";S03;ADR?;", {9600, Parity::None});
    EXPECT_EQ(bus.read(t + 100'000), "");
    bus.write(t + 100'000, ";S03;ADR?;", {19200, Parity::None});
    EXPECT_EQ(bus.read(t + 200'000), "03\r\n");
}

} // namespace
} // namespace zw::sim

namespace zw::sim {
namespace {

// The control lines reach every device of the bus; anything else is explained.
TEST(SimControl, LinesChangeLoadFaultAndLatencyOfEveryDevice)
{
    Bus bus(0);
    bus.addDevice(deviceAt(1));
    bus.addDevice(deviceAt(2));
    // An accepted line is echoed back trimmed, and a rejected one returns a message naming the
    // word it refused.
    EXPECT_EQ(applyControlLine(bus, " load 150000 "), "load 150000");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(bus.device(i).measure(0).internal, 150000);
    EXPECT_EQ(applyControlLine(bus, "load sine:0:100:1000"), "load sine:0:100:1000");
    EXPECT_NE(applyControlLine(bus, "load heavy").find("not \"heavy\""), std::string::npos);
    EXPECT_NE(applyControlLine(bus, "weigh").find("unknown control \"weigh\""), std::string::npos);
    // Without an address, a fault goes to every device, as device 1 shows.
    EXPECT_EQ(applyControlLine(bus, "fault garbage"), "fault garbage");
    EXPECT_EQ(bus.device(1).faults().answer, AnswerFault::Garbage);
    EXPECT_NE(applyControlLine(bus, "fault fire").find("not \"fire\""), std::string::npos);
    // One device alone, by its address.
    EXPECT_EQ(applyControlLine(bus, "fault silence 2"), "fault silence 2");
    EXPECT_EQ(bus.device(1).faults().answer, AnswerFault::Silence);
    EXPECT_EQ(bus.device(0).faults().answer, AnswerFault::Garbage);
    // An address with no device changes nothing and says so.
    EXPECT_EQ(applyControlLine(bus, "fault none 7"), "no device at address 7");
    EXPECT_EQ(applyControlLine(bus, "latency 3000"), "latency 3000");
    EXPECT_EQ(bus.device(0).faults().extraLatencyMs, 3000);
    EXPECT_NE(applyControlLine(bus, "latency -1").find("not \"-1\""), std::string::npos);
    EXPECT_EQ(applyControlLine(bus, ""), "");
}

} // namespace
} // namespace zw::sim
