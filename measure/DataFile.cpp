/*
 * Builds the text of a data file: the time between records, from the interval list or the typed
 * text; the 22 header lines, from the recording's settings and the parameter mirror; and one line
 * per record. No file is touched here.
 */
#include "measure/DataFile.h"

#include "files/Utf8Text.h"
#include "measure/MeasDisplay.h"
#include "params/NumberText.h"
#include "params/ParamMirror.h"

#include <array>
#include <cmath>

namespace zw {

namespace {

// One entry per list item up to RecordByHandIndex, whose 10800000 ms is the three-hourly record of
// the by-hand mode.
constexpr std::array<std::int64_t, RecordByHandIndex + 1> IntervalsMs{
    1000,   2000,   5000,   10000,   20000,   30000,   40000,   50000,   60000,
    120000, 300000, 600000, 1200000, 1800000, 3600000, 7200000, 10800000};

constexpr std::int64_t TypedIntervalFallbackMs = 100;

// Whole units, halves away from zero.
std::string wholeText(double value, int width)
{
    return fixedPointText(std::round(value), width, 0);
}

} // namespace

std::int64_t recordIntervalMs(int itemIndex, std::string_view typed)
{
    // A list item takes its entry; index -1, or any index past the list, falls through to the
    // typed text.
    if (itemIndex >= 0 && itemIndex < int(IntervalsMs.size())) return IntervalsMs[itemIndex];
    const auto number = parseNumber(typed);
    // Only a whole number of milliseconds counts, and a wait of none or less would record on every tick.
    if (!number || *number != std::floor(*number) || *number < 1 || *number > 1e12)
        return TypedIntervalFallbackMs;
    // The 1e12 bound keeps the value well inside the int64 range, so the cast is exact: "250"
    // gives 250, while "2.5" or "0" gives 100.
    return static_cast<std::int64_t>(*number);
}

std::vector<std::string> dataFileHeader(const DataFileHeader& h, const ParamMirror& p)
{
    std::string fields = " ";
    for (const std::string& field :
         {rightAligned(h.address, 2), wholeText(p.parLDW, 8), wholeText(p.parLWT, 8), wholeText(p.parSZA, 8),
          wholeText(p.parSFA, 8), rightAligned(p.parNOV, 8), rightAligned(p.parRSN, 3),
          rightAligned(p.parTAS, 1), rightAligned(p.parTAV, 8), rightAligned(p.parDPT, 1),
          rightAligned(p.parMRA, 8), rightAligned(p.parMRB, 8)})
        fields += "  " + field;
    // The identification is cut to 41 characters, and the interval is shown in whole seconds: 1500
    // ms is 1.5 s, rounded to 2, and 100 ms gives 0.
    return {
        "",
        " ZW3185_Panel    Data file  : " + h.path,
        "",
        " " + h.headline,
        "",
        " date: " + h.date,
        "",
        " Identification: " + std::string(leadingCharacters(h.idn, 41)),
        "",
        " ADR   LDW    LWT    SZA    SFA     NOV    RSN    TAS    TAV    DPT   MRA   MRB",
        fields,
        " ",
        " other parameter see parameter file",
        " ",
        " diff.-time  " + wholeText(h.intervalMs / 1000.0, 6) +
            (h.byHand ? " sec.,  record by hand" : " sec."),
        " record number  " + rightAligned(h.records, 5),
        " ",
        " start time " + h.startTime,
        " ",
        "  Time    Time          GROSS/   Display  Unit",
        "  h/m/s   since Start    NET      Value   if no motion",
        "",
    };
}

std::string recordLine(std::string_view clockTime, double secondsSinceStart, std::string_view shownValue,
                       std::string_view unit)
{
    // Seconds since the start are rounded too, so 12.5 s shows as 13.
    return "  " + std::string(clockTime) + "   " + wholeText(secondsSinceStart, 5) + "       " +
           std::string(trimmed(shownValue)) + "    " + std::string(unit);
}

} // namespace zw
