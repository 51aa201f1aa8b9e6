#include "params/FormBinding.h"

#include "files/IntegerText.h"
#include "measure/MeasDisplay.h"
#include "measure/ScaleOperations.h"
#include "panel/Context.h"
#include "panel/Version.h"
#include "params/Catalogue.h"
#include "params/ErrorCodes.h"
#include "params/NumberText.h"
#include "params/PageArrangement.h"
#include "ui/AccessLevel.h"
#include "ui/LabelledValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace zw {

namespace {

using Names = std::initializer_list<std::string_view>;

constexpr double CountsPerMvv = 100000;
constexpr std::array<int, 6> Resolutions = {1, 2, 5, 10, 20, 50}; // device RSN of each list entry

std::string unitText(int enu)
{
    switch (enu) {
    case 0: return "*   ";
    case 1: return "g   ";
    case 2: return "kg  ";
    case 3: return "lbs ";
    case 4: return "t   ";
    default: return "    ";
    }
}

void showIndexes(Context& c, Names names)
{
    for (auto name : names) {
        const ParamEntry& e = entry(name);
        c.form.setItemIndex(e.control, static_cast<int>(valueOf(c.par, e)));
    }
}

void showPlain(Context& c, Names names)
{
    for (auto name : names) {
        const ParamEntry& e = entry(name);
        c.form.setText(e.control, std::to_string(valueOf(c.par, e)));
    }
}

void showRightAligned(Context& c, Names names, int width)
{
    for (auto name : names) {
        const ParamEntry& e = entry(name);
        c.form.setText(e.control, rightAligned(valueOf(c.par, e), width));
    }
}

void take(Context& c, const ParamEntry& e, std::int64_t value)
{
    if (auto accepted = acceptedValue(e, value, c.idn.IdnVersion)) store(c.par, e, *accepted);
}

void takeIndexes(Context& c, Names names)
{
    for (auto name : names) {
        const ParamEntry& e = entry(name);
        take(c, e, c.form.itemIndex(e.control));
    }
}

// An edit field's integer. An entry that is no integer takes whenInvalid, or keeps the mirror's
// value when there is none.
void takeIntegers(Context& c, Names names, std::optional<std::int64_t> whenInvalid = {})
{
    for (auto name : names) {
        const ParamEntry& e = entry(name);
        if (auto value = parseIntegerText(c.form.text(e.control)))
            take(c, e, *value);
        else if (whenInvalid)
            take(c, e, *whenInvalid);
    }
}

// LDW and LWT are typed in mV/V; an unreadable or out-of-range entry takes the replacement value.
void takeCounts(Context& c, std::string_view name)
{
    const ParamEntry& e = entry(name);
    const auto counts = parseNumber(trimmed(mVvToCounts(c.form.text(e.control))));
    const Accepted& a = *e.accepted;
    const bool valid = counts && *counts >= double(a.min) && *counts <= double(a.max);
    store(c.par, e, valid ? static_cast<std::int64_t>(*counts) : *a.otherwise);
}

// The calibration weight is typed in percent with three decimals and kept in thousandths. A typed
// decimal lands a hair below its value in binary ("16.002" x 1000 gives 16001.999...); within a
// millionth of a whole number it counts as that number, only further digits are cut off.
std::int64_t thousandths(std::optional<double> percent)
{
    if (!percent || std::abs(*percent) > 1e9) return 0;
    const double value = *percent * 1000;
    const double nearest = std::round(value);
    return static_cast<std::int64_t>(std::abs(value - nearest) < 1e-6 ? nearest : std::trunc(value));
}

// A clock or date part that is no integer or outside its range is not taken: the field shows the
// kept value again, so the operator sees what will be sent.
void takeClockParts(Context& c)
{
    for (auto name : {"TMEHour", "TMEMinute", "TDTDay", "TDTMonth", "TDTYear"}) {
        const ParamEntry& e = entry(name);
        const auto value = parseIntegerText(c.form.text(e.control));
        if (!value || !store(c.par, e, *value)) c.form.setText(e.control, rightAligned(valueOf(c.par, e), 2));
    }
}

// A printer string goes onto the wire between quotes inside its command, and a ";" would end the
// command there: one holding it is not taken, and the field shows the kept string again.
void takePrinterStrings(Context& c)
{
    for (auto name : {"PST0", "PST1", "PST2"}) {
        const ParamEntry& e = entry(name);
        const std::string typed(trimmed(c.form.text(e.control)));
        if (typed.find(';') == std::string::npos)
            storeText(c.par, e, typed);
        else
            c.form.setText(e.control, textOf(c.par, e));
    }
}

// Linearisation points count only in order below NOV: 0 < first < second < NOV.
void keepOrdered(Context& c, int& first, int& second, const char* firstEdit, const char* secondEdit)
{
    if (0 < first && first < second && second < c.par.parNOV) return;
    first = second = 0;
    c.form.setText(firstEdit, "0");
    c.form.setText(secondEdit, "0");
}

std::string mvvText(double counts)
{
    return CountsToMvv(fixedPointText(counts, 7, 0));
}

void showAdjustmentEnabling(Context& c)
{
    Form& f = c.form;
    const bool industrial = c.par.parLFT == 0;
    for (const char* control :
         {"PZSE1", "PENU1", "PZTR1", "SZASFABox1", "SZA1", "LDWLWTBox1", "WriteLDWLWT1", "LDW1", "CWTBox1"})
        f.setEnabled(control, industrial);
    // The second step of each adjustment is enabled by its first step only.
    f.setEnabled("SFA1", false);
    f.setEnabled("LWT1", false);
}

} // namespace

std::string CountsToMvv(std::string_view counts)
{
    const std::string_view text = trimmed(counts);
    if (text.empty()) return "0";
    const auto value = parseNumber(text);
    return value ? fixedPointText(*value / CountsPerMvv, 8, 5) : "0";
}

std::string mVvToCounts(std::string_view mvv)
{
    const std::string_view text = trimmed(mvv);
    if (text.empty()) return "0";
    const auto value = parseNumber(text);
    return value ? fixedPointText(std::round(*value * CountsPerMvv) + 0.0, 8, 0) : "0";
}

void ShowMirror(Context& c)
{
    Form& f = c.form;
    ParamMirror& p = c.par;
    const Language language = menuLanguage(f);

    c.status(VersionText);
    f.setText("LIDN0", c.idn.IdnText);
    f.setText("Eidn", c.idn.IdnText);

    f.setText("TAS1", netCaption(language, p.parTAS == 0));
    c.meas.NetMode = p.parTAS == 0;

    // Information
    f.setText("DTCR1", rightAligned(p.parTCR, 6));
    showLabelledValue(f, CalibrationCounter, rightAligned(p.parTCR, 6));
    showPlain(c, {"TAV", "SUM", "FRS", "SOV", "AOV", "ERR"});
    ShowErrorExplanation(c);

    // Input_Buttons. The tilt delay field keeps the mirror's value while hidden too, so that taking
    // the form back does not lose it; its label goes with it.
    showIndexes(c, {"FIN1", "FIN2", "BFS1", "BFS2", "BFL1", "BFL2"});
    f.setVisible("Etdl1", p.parFIN1 == 3);
    f.setVisible("LTDL1", p.parFIN1 == 3);
    showPlain(c, {"TDL"});

    // Measurement
    f.setItems("PASF1", filterItems(p.parFMD == 1));
    showIndexes(c, {"FMD", "ASF", "ICR"});
    // An unknown format shows no entry: the operator sees that it is unknown, and can choose one.
    f.setItemIndex("PCOF1", c.link.SavedCOF.value_or(-1));

    // SetPoints
    for (int n = 1; n <= 4; ++n) {
        const std::string liv = "LIV" + std::to_string(n);
        showIndexes(c, {liv + "Input", liv + "Output"});
        showPlain(c, {liv + "On", liv + "Off"});
    }
    showIndexes(c, {"SFU"});
    f.setVisible("LIV1box", true);
    c.com.ComDelay(10);
    arrangeSetpoints(f, f.itemIndex("PSFU1"), language);

    // Scale, and the lock of legal-for-trade mode
    showIndexes(c, {"MAL", "LFT"});
    ApplyLftLock(c);

    // Print, Setup_Adjust
    showIndexes(c, {"PRT", "ENU"});
    p.UnitText = unitText(p.parENU);
    showIndexes(c, {"ZSE", "ZTR"});
    const auto resolution = std::find(Resolutions.begin(), Resolutions.end(), p.parRSN);
    if (resolution == Resolutions.end()) {
        f.setItemIndex("PRSN1", 0);
        p.parRSN = 1;
    } else {
        f.setItemIndex("PRSN1", static_cast<int>(resolution - Resolutions.begin()));
    }
    showIndexes(c, {"DPT", "MDT"});
    showPlain(c, {"NOV", "MRA", "MRB", "ACA", "ACU", "MFT", "TAD", "EPT", "RFT"});

    // UART2
    showIndexes(c, {"FUB", "EDP", "EDC"});
    showPlain(c, {"EDS", "ED1", "ED2"});
    arrangeUart2Boxes(f, p.parFUB);

    // Print Setup
    f.setText("EPST0", p.parPST0);
    f.setText("EPST1", p.parPST1);
    f.setText("EPST2", p.parPST2);
    showPlain(c, {"ESC0", "ESC1", "ESC2", "ESC3", "ESC4", "ESC5", "ESC6", "ESC7", "ESC8", "ESC9", "PID",
                  "PES", "PLB", "PLE"});
    showRightAligned(c, {"TMEHour", "TMEMinute", "TDTDay", "TDTMonth", "TDTYear"}, 2);
    f.setText("PTMM", p.parTMM == 1 ? "12h am" : p.parTMM == 2 ? "12h pm" : "24h");

    // Adjust
    f.setText("ELDW", mvvText(p.parLDW));
    f.setText("ELWT", mvvText(p.parLWT));
    f.setText("ECWT", fixedPointText(p.parCWT / 1000.0, 6, 3));
    showPlain(c, {"LIN1", "LIN2", "LIM1", "LIM2"});
    if (c.access.InternalLevel > 0) showAdjustmentEnabling(c);
    c.adjust.BackupLDW = p.parLDW;
    c.adjust.BackupLWT = p.parLWT;

    // Service page
    f.setText("ESZA1", fixedPointText(p.parSZA, 7, 0));
    f.setText("Esfa1", fixedPointText(p.parSFA, 7, 0));
    f.setText("Laoz", "AOZ         " + fixedPointText(p.parAOZ, 8, 0));
    f.setText("Laof", "AOF         " + fixedPointText(p.parAOF, 8, 0));

    // A device without a valid range gets the usual one with the next write; the form still shows
    // what the device holds.
    f.setText("PNOV1", std::to_string(p.parNOV));
    if (p.parNOV < 100) p.parNOV = 6000;

    ApplyAccessLevel(c);
}

void TakeForm(Context& c)
{
    Form& f = c.form;
    ParamMirror& p = c.par;

    f.setText("LIDN0", c.idn.IdnText);
    f.setText("Eidn", c.idn.IdnText);
    takeIndexes(c, {"FIN1", "FIN2", "BFS1", "BFS2", "BFL1", "BFL2"});
    takeIntegers(c, {"TDL"}, 0);
    takeIndexes(c, {"FMD", "ASF", "ICR"});
    c.link.SavedCOF = outputFormatOf(f.itemIndex("PCOF1"));
    takeIndexes(c, {"SFU", "MAL", "LFT", "PRT"});
    takeIntegers(c, {"NOV"}, 0);
    takeIndexes(c, {"ENU"});
    p.UnitText = unitText(p.parENU);
    takeIndexes(c, {"ZSE", "ZTR"});
    const int resolution = f.itemIndex("PRSN1");
    p.parRSN = resolution >= 0 && resolution < int(Resolutions.size()) ? Resolutions[resolution] : 1;
    takeIndexes(c, {"DPT", "MDT"});
    takeIntegers(c, {"MRA", "MRB"}, 0);
    takeIntegers(c, {"ACA", "ACU"});
    for (int n = 1; n <= 4; ++n) {
        const std::string liv = "LIV" + std::to_string(n);
        takeIndexes(c, {liv + "Input", liv + "Output"});
        takeIntegers(c, {liv + "On", liv + "Off"});
    }
    takeIntegers(c, {"MFT", "TAD", "EPT", "RFT"});
    takeIndexes(c, {"FUB"});
    takeIntegers(c, {"EDS"});
    takeIndexes(c, {"EDP"});
    takeIntegers(c, {"ED1", "ED2"});
    takeIndexes(c, {"EDC"});
    takePrinterStrings(c);
    takeIntegers(c, {"ESC0", "ESC1", "ESC2", "ESC3", "ESC4", "ESC5", "ESC6", "ESC7", "ESC8", "ESC9"});
    takeClockParts(c);
    takeIntegers(c, {"PID", "PES", "PLB", "PLE"});
    const std::string clockMode = f.text("PTMM");
    p.parTMM = clockMode == "24h" || clockMode == "24"         ? 0
               : clockMode == "12h pm" || clockMode == "12hpm" ? 2
                                                               : 1;

    takeCounts(c, "LDW");
    takeCounts(c, "LWT");
    if (std::abs(p.parLWT - p.parLDW) < 2000) {
        c.dialogs.information(" Error: |LWT-LDW| < 2000 ");
        p.parLDW = 0;
        p.parLWT = 200000;
        f.setText("ELDW", CountsToMvv("0"));
        f.setText("ELWT", CountsToMvv("200000"));
    }
    take(c, entry("CWT"), thousandths(parseNumber(trimmed(f.text("ECWT")))));
    takeIntegers(c, {"LIN1", "LIN2", "LIM1", "LIM2"}, 200000);
    keepOrdered(c, p.parLIN1, p.parLIN2, "Elin1", "Elin2");
    keepOrdered(c, p.parLIM1, p.parLIM2, "Elim1", "Elim2");
}

} // namespace zw
