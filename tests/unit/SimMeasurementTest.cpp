/*
 * Tests how the simulated device turns a load in counts into measured values and status bits:
 * tare, zero, error and range states, limit outputs, the internal value, the scaling in
 * scaleDivisions and the framing in measuredAnswer for each output format. Most tests select the
 * device, set output format 2 and unlock it, then set a steady load and decode the MSV? answer.
 */
#include "sim/Device.h"
#include "sim/MeasuredAnswer.h"
#include "sim/Weighing.h"

#include <gtest/gtest.h>

namespace zw::sim {
namespace {

struct Coded {
    std::int32_t value;
    int status;
};

// Decodes the 5-byte answer of output format 2 as the program's poll does.
Coded decodeFormat2(const std::string& answer)
{
    EXPECT_EQ(answer.size(), 5u);
    EXPECT_EQ(answer[4], '\r');
    auto b = [&](int i) { return static_cast<unsigned char>(answer[i]); };
    // Three bytes, high byte first, then sign-extended from 24 bits: FF FF F1 gives 0xFFFFF1 -
    // 0x1000000 = -15.
    std::int32_t value = (b(0) << 16) | (b(1) << 8) | b(2);
    if (value & 0x800000) value -= 0x1000000;
    return {value, b(3)};
}

// The demo adjustment: dead load 10000 counts, nominal load 210000 counts = 3000 d (300.0 kg).
class SimMeasurement : public ::testing::Test {
protected:
    SimMeasurement() { command("S01;COF2;DPW47193;SPW47193;"); }

    std::string command(std::string_view text)
    {
        std::string answers;
        for (char c : text)
            if (auto exchange = device.receive(c, false, 0)) answers += exchange->answer;
        return answers;
    }
    Coded msv() { return decodeFormat2(command("MSV?;")); }
    void load(std::int32_t counts) { device.setLoad(LoadSignal::steady(counts)); }

    Device device;
};

TEST_F(SimMeasurement, TareSwitchesToNetAndBack)
{
    load(110000);
    // (110000 - 10000) / 200000 × 3000 = 1500 d.
    EXPECT_EQ(msv().value, 1500);
    EXPECT_NE(msv().status & Status::Gross, 0);

    command("TAR;");
    load(120000);
    Coded net = msv();
    // Tared at 1500 d, so 120000 counts, which is 1650 d, read as net 150.
    EXPECT_EQ(net.value, 150);
    EXPECT_EQ(net.status & Status::Gross, 0);
    EXPECT_EQ(command("TAS?;TAV?;"), "0\r\n1500\r\n");

    command("TAS1;");
    EXPECT_EQ(msv().value, 1650);
    EXPECT_NE(msv().status & Status::Gross, 0);
}

TEST_F(SimMeasurement, ZeroMakesLowerLoadsNegative)
{
    load(110000);
    command("CDL;");
    EXPECT_EQ(msv().value, 0);
    load(109000);
    EXPECT_EQ(command("MSV?;").substr(0, 3), std::string("\xFF\xFF\xF1", 3)); // -15
    // CDL zeroes at 110000 counts; 1000 counts less is 1000 × 3000 / 200000 = 15 d below zero.
    EXPECT_EQ(msv().value, -15);
}

TEST_F(SimMeasurement, StatusBitsFollowTheScale)
{
    struct Case {
        const char* setup;
        std::int32_t counts;
        int set;
        int clear;
        int error;
    };
    const Case cases[] = {
        {"", 110000, Status::Gross | Status::UnitValid, Status::Dashes | Status::DeviceError, 0},
        {"ENU0;", 110000, 0, Status::UnitValid, 0},
        {"", 220000, Status::Dashes | Status::DeviceError, 0, 36}, // 3150 d > 3000 + 9 d
        {"", -210000, Status::Dashes | Status::DeviceError, 0, 38},
        {"", 330000, Status::DeviceError, 0, 65}, // above 3.2 mV/V
        {"", -330000, Status::DeviceError, 0, 66},
        {"LWT11000;", 10000, Status::DeviceError, 0, 34}, // span below 2000 counts
        {"MRA1000;", 110000, Status::UpperRange, 0, 0},
        {"MRA2000;", 110000, 0, Status::UpperRange, 0},
        {"LIV1,2,0,1500,1400;LIV2,2,1,1500,1400;", 110000, Status::Output1, Status::Output2, 0},
        {"LIV1,2,0,1600,1400;LIV2,0,1,0,0;", 110000, 0, Status::Output1 | Status::Output2, 0},
    };
    for (const auto& c : cases) {
        device = Device();
        command("S01;COF2;DPW47193;SPW47193;");
        command(c.setup);
        load(c.counts);
        Coded m = msv();
        // Each case checks only the bits it names, those it sets and those it clears, and the
        // error code ERR? reports afterwards.
        EXPECT_EQ(m.status & c.set, c.set) << c.setup << " " << c.counts;
        EXPECT_EQ(m.status & c.clear, 0) << c.setup << " " << c.counts;
        EXPECT_EQ(command("ERR?;"), std::to_string(c.error) + "\r\n") << c.setup << " " << c.counts;
    }
}

TEST_F(SimMeasurement, LimitSwitchHoldsBetweenItsLevels)
{
    // Output 1 switches on at 100 d and off only below 50 d, so 75 d keeps whatever state it had.
    command("LIV1,1,0,100,50;TAR;");
    // 1 d is 66.67 counts: net 40 d, 75 d, 120 d, 75 d, 40 d.
    const std::pair<std::int32_t, bool> steps[] = {
        {112667, false}, {115000, false}, {118000, true}, {115000, true}, {112667, false}};
    for (auto [counts, active] : steps) {
        load(counts);
        EXPECT_EQ((msv().status & Status::Output1) != 0, active) << counts;
    }
}

TEST_F(SimMeasurement, ForcedErrorSetsTheErrorBit)
{
    device.faults().forcedError = 131;
    EXPECT_NE(msv().status & Status::DeviceError, 0);
    EXPECT_EQ(command("ERR?;"), "131\r\n");
}

TEST_F(SimMeasurement, InternalValueInCounts)
{
    load(-250);
    EXPECT_EQ(decodeFormat2(command("MIV?;")).value, -250);
    // Format 2 sends the counts as three binary bytes; format 4 answers them as text.
    command("COF4;");
    EXPECT_EQ(command("MIV?;"), "-250\r\n");
}

TEST(SimWeighing, ScalesRoundsAndCorrectsGravity)
{
    struct Case {
        const char* name;
        std::int32_t value;
        std::int32_t counts;
        std::int32_t divisions;
    };
    // RSN 5 rounds to steps of 5 d: 110133 counts is 1501.995 d and gives 1500, and 110200 is 1503
    // d and gives 1505. ACU 98000 lifts 3000 d to 3003.
    const Case cases[] = {
        {"", 0, 10000, 0},         {"", 0, 210000, 3000},    {"CWT", 50000, 210000, 1500},
        {"RSN", 5, 110133, 1500},  {"RSN", 5, 110200, 1505}, {"ACU", 98000, 210000, 3003},
        {"LWT", 10000, 200000, 0}, // no span: no value rather than a division by zero
    };
    for (const auto& c : cases) {
        ParameterSet p = factoryParameters();
        if (*c.name) p.set(c.name, c.value);
        EXPECT_EQ(scaleDivisions(p, c.counts), c.divisions) << c.name << " " << c.counts;
    }
}

TEST(SimMeasuredAnswer, FramesEachOutputFormat)
{
    // Formats 0 and 1 send two bytes, high byte first or low byte first, and 100000 comes out as
    // 7F FF. Formats 2 and 3 send three bytes plus the status byte, and format 4 sends text ending
    // in CR LF.
    const std::tuple<int, std::int32_t, std::string> cases[] = {
        {0, 0x1234, std::string("\x12\x34\r", 3)},           {1, 0x1234, std::string("\x34\x12\r", 3)},
        {0, 100000, std::string("\x7F\xFF\r", 3)},           {2, -2, std::string("\xFF\xFF\xFE\x0C\r", 5)},
        {3, 0x123456, std::string("\x56\x34\x12\x0C\r", 5)}, {4, -2, "-2\r\n"},
    };
    for (const auto& [cof, value, bytes] : cases) EXPECT_EQ(measuredAnswer(cof, value, 0x0C), bytes) << cof;
}

} // namespace
} // namespace zw::sim
