/*
 * Sends the scale commands zero, tare and gross/net to the device, and keeps the TAS1 caption in
 * the checked language. Each command runs inside withPollPaused. It stops polling and Timer1,
 * disables the function panel and waits the ICR-dependent pause. Then it runs the operation and
 * restores polling and the timer only if polling was on before.
 */
#include "measure/ScaleOperations.h"

#include "measure/MeasDisplay.h"
#include "panel/Context.h"

#include <functional>

namespace zw {

namespace {

void showNetCaption(Context& c, bool net)
{
    c.form.setText("TAS1", netCaption(menuLanguage(c.form), net));
}

// Keeps the poll and the operator away from the line while the operation talks to the device.
void withPollPaused(Context& c, std::string_view button, bool disableButton,
                    const std::function<void()>& operation)
{
    // Without a live link nothing changes: no busy cursor, no disabled buttons, no command.
    if (!c.link.CommActive) return;
    Form& f = c.form;
    c.dialogs.setBusyCursor(true);
    const bool polling = c.meas.MeasPolling;
    c.meas.MeasPolling = false;
    f.setEnabled("functionp", false);
    if (disableButton) f.setEnabled(button, false);
    c.Timer1.stop();
    c.com.ComDelay(commandPauseMs(c.par.parICR));
    // The pending request is cleared before and after the operation, so the first poll step
    // afterwards sends a fresh "MSV?;" instead of waiting on the old one.
    c.meas.MeasRequestPending = false;

    operation();

    c.meas.MeasPolling = polling;
    c.meas.MeasRequestPending = false;
    f.setEnabled("functionp", true);
    if (polling) c.Timer1.start();
    c.dialogs.setBusyCursor(false);
    f.setEnabled(button, true);
}

} // namespace

std::int64_t commandPauseMs(int icr)
{
    // For example, ICR 0 gives 300 ms and ICR 3 gives 750 ms.
    return (icr + 2) * 150;
}

std::string_view netCaption(Language language, bool net)
{
    switch (language) {
    case Language::German: return net ? "NETTO" : "BRUTTO";
    case Language::Chinese: return net ? "净重" : "毛重";
    default: return net ? "NET" : "GROSS";
    }
}

void translateNetCaption(Context& c)
{
    // Finds the caption shown by matching it against all six known captions; any other text leaves
    // TAS1 unchanged.
    const std::string shown = c.form.text("TAS1");
    for (const Language language : {Language::English, Language::German, Language::Chinese})
        for (const bool net : {false, true})
            if (shown == netCaption(language, net)) return showNetCaption(c, net);
}

void Zero1Click(Context& c, std::string_view)
{
    withPollPaused(c, "Zero1", true, [&] {
        c.com.WriteCmdShort(c.link.DeviceAddress, "CDL");
        c.com.ComDelay(commandPauseMs(c.par.parICR));
        c.meas.clearMinMax();
    });
}

void TARE1Click(Context& c, std::string_view)
{
    withPollPaused(c, "TARE1", true, [&] {
        c.meas.clearMinMax();
        c.com.WriteCmdShort(c.link.DeviceAddress, "TAR");
        showNetCaption(c, true);
        c.meas.NetMode = true;
        c.par.parTAS = 0;
    });
}

void TAS1Click(Context& c, std::string_view)
{
    withPollPaused(c, "TAS1", false, [&] {
        MeasState& m = c.meas;
        m.clearMinMax();
        // With NetMode true the press sends TAS 1 and sets parTAS to 1, then flips NetMode so the
        // next press sends TAS 0.
        const bool toGross = m.NetMode;
        c.com.WriteCmdValue(c.link.DeviceAddress, "TAS", toGross ? 1 : 0);
        m.NetMode = !toGross;
        c.par.parTAS = toGross ? 1 : 0;
        // The caption shows the state of the last value before the switch; the values that follow
        // bring the display's NET marker up to date.
        m.NetFlag = (m.MeasStatus & StatusBit::Gross) == 0;
        showNetCaption(c, m.NetFlag);
    });
}

void CLRMINMAX1Click(Context& c, std::string_view)
{
    c.meas.clearMinMax();
}

} // namespace zw
