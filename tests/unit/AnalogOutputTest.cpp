/*
 * Checks the helpers behind the analog output adjustment and the factory number entry. It covers
 * which typed currents each output end accepts, how the device value is scaled towards the wanted
 * current, the value label, and how a factory number is cut out and quoted before sending.
 */
#include "service/AnalogOutput.h"
#include "service/FactoryNumber.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(AnalogOutput, MeasuredCurrentsOutsideTheirEndAreRefused)
{
    struct Case {
        const OutputEnd* end;
        const char* entry;
        std::optional<double> current;
    };
    // The zero end takes 0..6.99 mA and the nominal end 16..24.99 mA. Only a point counts as a
    // decimal sign, and blanks around the number are ignored.
    const Case cases[] = {
        {&ZeroEnd, "04.00", 4.0},   {&ZeroEnd, " 0 ", 0.0},    {&ZeroEnd, "6.99", 6.99},
        {&ZeroEnd, "7", {}},        {&ZeroEnd, "-0.1", {}},    {&ZeroEnd, "4,00", {}},
        {&ZeroEnd, "", {}},         {&NominalEnd, "16", 16.0}, {&NominalEnd, "24.99", 24.99},
        {&NominalEnd, "15.99", {}}, {&NominalEnd, "25", {}},   {&NominalEnd, "2O.00", {}},
    };
    for (const auto& [end, entry, current] : cases)
        EXPECT_EQ(measuredCurrent(*end, entry), current) << end->mnemonic << " " << entry;
    EXPECT_EQ(ZeroEnd.wrongEntry, "Your input is wrong! (0.00...6.99 mA)");
    EXPECT_EQ(NominalEnd.wrongEntry, "Your input is wrong! (16,00...24,99 mA)");
}

TEST(AnalogOutput, ScalesThePlausibleDeviceValueToTheWantedCurrent)
{
    struct Case {
        const OutputEnd* end;
        double deviceValue;
        double measured;
        long long sent;
    };
    // The sent value is the plausible device value times the end's wanted current over the
    // measured one: 160 × 4 / 3.2 = 200 and 840 × 20 / 21 = 800. Implausible values are replaced
    // by 178 at the zero end and by 900 at the nominal end.
    const Case cases[] = {
        {&ZeroEnd, 160, 3.2, 200},       {&NominalEnd, 840, 21.0, 800},
        {&ZeroEnd, 160, 0.0, 64000}, // 0 mA counts as 0.01 mA
        {&ZeroEnd, 401, 4.0, 178},       {&ZeroEnd, -1, 4.0, 178},
        {&ZeroEnd, 400, 4.0, 400},       {&NominalEnd, 0, 20.0, 900}, // never read
        {&NominalEnd, 15001, 20.0, 900}, {&NominalEnd, 400, 20.0, 400},
        {&NominalEnd, 1001, 16.0, 1251}, // 1251.25
        {&NominalEnd, 402, 16.0, 503},   // 502.5: halves go up
    };
    for (const auto& [end, deviceValue, measured, sent] : cases)
        EXPECT_EQ(scaledOutputValue(*end, plausibleValue(*end, deviceValue), measured), sent)
            << end->mnemonic << " " << deviceValue << " " << measured;
}

TEST(AnalogOutput, LabelShowsTheValueRightAlignedWithoutDecimals)
{
    // The mnemonic and the rounded value fill twenty characters, with the value right-aligned.
    EXPECT_EQ(outputValueLabel(ZeroEnd, 178), "AOZ              178");
    EXPECT_EQ(outputValueLabel(NominalEnd, 12345.6), "AOF            12346");
}

TEST(FactoryNumber, KeepsTheNumberBetweenTheCommasInOneOuterPairOfQuotes)
{
    // The field between the first and second commas, or the whole entry if it has no comma, is
    // trimmed and put in one pair of quotes; existing outer quotes are dropped.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"ZW3185,1234567,P72", "\"1234567\""},
        {"1234567", "\"1234567\""},
        {"  ZW3185,1234567,P72 ", "\"1234567\""},
        {"ZW3185,\"1234567\",P72", "\"1234567\""},
        {"\"1234567\"", "\"1234567\""},
        {"\"1234567", "\"1234567\""},
        {"ZW3185,1234567", "\"1234567\""},
        {"ZW3185,,P72", "\"\""}, // an empty number still gets both quotes
        {"\"", "\"\""},
        // A second command or a quote inside the number is refused, not sent.
        {"ZW3185,0;LFT1,P72", std::nullopt},
        {"0;LFT1", std::nullopt},
        {"ZW3185,12\"3,P72", std::nullopt},
        {"\"12\";LFT1", std::nullopt},
    };
    for (const auto& [entry, sent] : cases) EXPECT_EQ(quotedFactoryNumber(entry), sent) << entry;
}

} // namespace
} // namespace zw
