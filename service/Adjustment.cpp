#include "service/Adjustment.h"

#include "measure/MeasDisplay.h"
#include "panel/Context.h"
#include "params/Catalogue.h"
#include "params/FormBinding.h"
#include "params/NumberText.h"
#include "params/OwnSettings.h"
#include "params/ParamRead.h"
#include "service/AdjustmentPrompts.h"
#include "service/DeviceAction.h"

#include <cmath>
#include <optional>
#include <string>

namespace zw {

namespace {

// The span below which the scale characteristic is too sensitive: the device reports error 34
// for it, and the typed adjustment refuses it before anything is sent.
constexpr double MinimumSpan = 2000;
constexpr const char* SpanTooSmall = " Error: |LWT - LDW| < 2000";
// Status bits 4 to 7 of a value answer: the device has an error to report.
constexpr int ErrorBits = 0xF0;

// The three operator prompts of the measured adjustment.
enum class Step { EmptyScale, Working, LoadScale };

const Prompt& promptOf(Step step, bool german)
{
    return step == Step::EmptyScale ? (german ? PromptEmptyScaleGerman : PromptEmptyScale)
           : step == Step::Working  ? (german ? PromptWorkingGerman : PromptWorking)
                                    : (german ? PromptLoadScaleGerman : PromptLoadScale);
}

void showPrompt(Context& c, Step step)
{
    const Prompt& lines = promptOf(step, c.german());
    c.form.setItems("LDW_LWT_Memo", {lines.begin(), lines.end()});
}

bool adjustable(const Context& c)
{
    return c.link.CommActive && c.par.parLFT == 0;
}

double countsOf(const std::string& text)
{
    return parseNumber(trimmed(text)).value_or(0);
}

// The last internal value as the count text the device takes for mnemonic ("LDW" + "     -250"),
// when it is one: a value measured now (the last "MIV?" answered) within the bridge range the
// typed values keep to. Otherwise the status line says why nothing is sent.
std::optional<std::string> measuredCounts(Context& c, std::string_view mnemonic)
{
    const std::string notSent = "  -->  " + std::string(mnemonic) + " not sent";
    if (!c.meas.InternalValueValid) {
        c.status(" no internal value from ZW3185" + notSent);
        return std::nullopt;
    }
    const std::string text = mVvToCounts(c.meas.LastMvvText);
    const Accepted& range = *entry(mnemonic).accepted;
    const double counts = countsOf(text);
    if (counts < double(range.min) || counts > double(range.max)) {
        c.status(" internal value outside +/- 3.99999 mV/V" + notSent);
        return std::nullopt;
    }
    return text;
}

void waitingForDeadLoad(Context& c)
{
    c.form.setEnabled("LDW1", true);
    c.form.setEnabled("LWT1", false);
}

// The device's error after an adjustment write as the displays show it ("34"), none when it has
// none. Only an answer whose status says there is one makes the program ask; a question it does
// not answer counts as an error, as the write may have been refused, and nothing must be stored.
std::optional<std::string> deviceError(Context& c)
{
    if ((c.meas.MeasStatus & ErrorBits) == 0) return std::nullopt;
    const auto code = c.com.ReadValue(c.link.DeviceAddress, "ERR?");
    if (!code) return "? (no answer to ERR?)";
    c.par.parERR = *code;
    if (*code == 0) return std::nullopt;
    return std::to_string(*code);
}

void restoreBackups(Context& c)
{
    c.par.parLDW = c.adjust.BackupLDW;
    c.par.parLWT = c.adjust.BackupLWT;
    c.form.setText("ELDW", CountsToMvv(fixedPointText(c.par.parLDW, 8, 0)));
    c.form.setText("ELWT", CountsToMvv(fixedPointText(c.par.parLWT, 8, 0)));
}

void keepBackups(Context& c)
{
    c.adjust.BackupLDW = c.par.parLDW;
    c.adjust.BackupLWT = c.par.parLWT;
}

} // namespace

void translatePrompt(Context& c)
{
    const auto shown = c.form.items("LDW_LWT_Memo");
    for (const Step step : {Step::EmptyScale, Step::Working, Step::LoadScale})
        for (const bool german : {false, true})
            if (std::equal(shown.begin(), shown.end(), promptOf(step, german).begin(),
                           promptOf(step, german).end()))
                return showPrompt(c, step);
}

void LDW1Click(Context& c, std::string_view)
{
    if (!adjustable(c)) return;
    const auto measured = measuredCounts(c, "LDW");
    if (!measured) return;
    const std::string& deadLoad = *measured;
    const int adr = c.link.DeviceAddress;
    c.adjust.SavedNOV = AdjustState::SavedNov{c.par.parNOV, c.link.Connection};
    const DeviceAction action = beginDeviceAction(c);
    // The poll's last request must have left the line, and the value settled on the output rate.
    c.com.ComDelay((c.par.parICR + 2) * 500);
    TakeForm(c);
    c.com.WriteCmdValue(adr, "CWT", c.par.parCWT);
    keepBackups(c);
    showPrompt(c, Step::Working);
    c.com.ComDelay(500);
    if (c.com.WriteCmdText(adr, "LDW" + deadLoad) == 1) {
        c.adjust.DeadLoadCounts = countsOf(deadLoad);
        c.form.setEnabled("LDW1", false);
        c.form.setEnabled("LWT1", true);
        showPrompt(c, Step::LoadScale);
    } else {
        showPrompt(c, Step::EmptyScale);
    }
    c.meas.clearMinMax();
    endDeviceAction(c, action);
}

void LWT1Click(Context& c, std::string_view)
{
    if (!adjustable(c)) return;
    const auto measured = measuredCounts(c, "LWT");
    if (!measured) return;
    const std::string& nominalLoad = *measured;
    const int adr = c.link.DeviceAddress;
    const int dpt = c.par.parDPT;
    const DeviceAction action = beginDeviceAction(c);
    c.com.ComDelay(500);
    // The calibration weight not on the scale (or the dead load not taken off it): the device would
    // take this nominal load, report its characteristic as too sensitive only at a later answer, and
    // the store would keep it. Nothing is sent; the operator loads the scale and presses LWT again.
    if (c.adjust.DeadLoadCounts && std::abs(countsOf(nominalLoad) - *c.adjust.DeadLoadCounts) < MinimumSpan) {
        c.dialogs.setBusyCursor(false);
        c.dialogs.information(SpanTooSmall);
        endDeviceAction(c, action);
        return;
    }
    const bool sent = c.com.WriteCmdText(adr, "LWT" + nominalLoad) == 1;
    c.com.ComDelay(150);
    if (const auto error = deviceError(c)) {
        if (const auto nov = savedNovOf(c.adjust, c.link.Connection)) {
            c.par.parNOV = *nov;
            c.com.WriteCmdText(adr, "NOV" + std::to_string(*nov));
        }
        c.form.setText("AnzMw2", "Error :" + *error);
        c.status("Status: Error " + *error);
        c.com.ComDelay(2500);
        waitingForDeadLoad(c);
        showPrompt(c, Step::EmptyScale);
    } else if (sent) {
        waitingForDeadLoad(c);
        showPrompt(c, Step::EmptyScale);
        StoreWithOwnSettings(c, false);
    }
    c.adjust.DeadLoadCounts.reset();
    ReadAllParameters(c);
    c.status("");
    c.meas.clearMinMax();
    c.par.parDPT = dpt;
    endDeviceAction(c, action);
}

void WriteLDWLWT1Click(Context& c, std::string_view)
{
    if (!adjustable(c)) return;
    const int adr = c.link.DeviceAddress;
    const DeviceAction action = beginDeviceAction(c);
    showPrompt(c, Step::EmptyScale);
    keepBackups(c);
    c.par.parLDW = countsOf(mVvToCounts(c.form.text("ELDW")));
    c.par.parLWT = countsOf(mVvToCounts(c.form.text("ELWT")));
    if (std::abs(c.par.parLWT - c.par.parLDW) < MinimumSpan) {
        c.dialogs.setBusyCursor(false);
        c.dialogs.information(SpanTooSmall);
        restoreBackups(c);
        endDeviceAction(c, action, action.polling);
        return;
    }
    c.com.ComDelay((c.par.parICR + 2) * 150);
    c.meas.MeasRequestPending = false;
    TakeForm(c);
    c.com.WriteCmdValue(adr, "CWT", c.par.parCWT);
    bool sent = c.com.WriteCmdValue(adr, "LDW", std::llround(c.par.parLDW)) == 1;
    c.com.ComDelay(50);
    if (sent) sent = c.com.WriteCmdValue(adr, "LWT", std::llround(c.par.parLWT)) == 1;
    c.com.ComDelay(50);
    if (const auto error = deviceError(c)) {
        c.form.setText("AnzMw2", "Error :" + *error);
        restoreBackups(c);
        c.com.ComDelay(2500);
        c.form.setText("AnzMw2", "");
    } else {
        if (sent) StoreWithOwnSettings(c, false);
        ReadAllParameters(c);
        keepBackups(c);
    }
    endDeviceAction(c, action, action.polling);
}

const HandlerTable& adjustmentHandlers()
{
    static const HandlerTable table{
        {"LDW1Click", LDW1Click},
        {"LWT1Click", LWT1Click},
        {"WriteLDWLWT1Click", WriteLDWLWT1Click},
    };
    return table;
}

} // namespace zw
