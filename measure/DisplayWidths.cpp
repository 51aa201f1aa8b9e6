#include "measure/DisplayWidths.h"

#include "measure/MeasDisplay.h"

namespace zw {

namespace {

constexpr int LowestValue = -8388608; // the 24-bit measured value's range
constexpr int HighestValue = 8388607;
constexpr int MostDecimals = 6; // the value display scales by DPT 1 ... 6
// The device's error codes have at most three digits (128 ... 136), and digits are equally wide.
const std::string WidestErrorCode = "136";

std::vector<std::string> valueTexts()
{
    std::vector<std::string> texts{DashedValue, "Error " + WidestErrorCode};
    for (int dpt = 0; dpt <= MostDecimals; ++dpt)
        for (int raw : {LowestValue, HighestValue})
            texts.push_back(" NET " + displayValue(raw, 0, 1, dpt).text + " ");
    return texts;
}

std::vector<std::string> unitTexts()
{
    std::vector<std::string> texts{unitText(StatusBit::UnitValid | StatusBit::CountingScale, 0)};
    for (int enu = 0; enu <= 5; ++enu) texts.push_back(unitText(StatusBit::UnitValid, enu));
    return texts;
}

// Maximum, minimum and their difference carry DPT decimals also where the value is shown in counts
// (no nominal value).
std::vector<std::string> minMaxTexts()
{
    std::vector<std::string> texts;
    for (int dpt = 0; dpt <= MostDecimals; ++dpt)
        for (int nov : {0, 1}) {
            const double lowest = displayValue(LowestValue, 0, nov, dpt).value;
            const double highest = displayValue(HighestValue, 0, nov, dpt).value;
            for (double value : {lowest, highest, highest - lowest}) texts.push_back(minMaxText(value, dpt));
        }
    return texts;
}

std::vector<std::string> internalValueTexts()
{
    return {DashedInternalValue, "Error :" + WidestErrorCode, internalValueText(LowestValue),
            internalValueText(HighestValue)};
}

} // namespace

std::vector<std::string> widestDisplayTexts(std::string_view display)
{
    if (display == "AnzMeas1") return valueTexts();
    if (display == "AnzUnit1") return unitTexts();
    if (display == "AnzMax1" || display == "AnzMin1" || display == "AnzMAXMIN1") return minMaxTexts();
    if (display == "AnzMw2") return internalValueTexts();
    return {};
}

} // namespace zw
