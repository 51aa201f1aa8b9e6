/*
 * Runs one internal-value step: empties the port buffers, sends "MIV?;", waits, takes one measured
 * batch and shows its value in mV/V. A refused send or an incomplete batch leaves
 * InternalValueValid false and dashes in AnzMw2.
 */
#include "measure/InternalValue.h"

#include "measure/MeasDisplay.h"
#include "measure/MeasuredValue.h"
#include "panel/Context.h"

namespace zw {

void InternalValueStep(Context& c)
{
    MeasState& m = c.meas;
    Form& f = c.form;
    c.com.ClearComBuffers();
    m.InternalValueValid = false;
    if (!c.com.send("MIV?;")) {
        f.setText("AnzMw2", DashedInternalValue);
        return;
    }
    c.com.ComDelay(100);
    // At 1200 Bd the wait grows to 220 ms.
    if (c.link.BaudRate == 1200) c.com.ComDelay(120);

    if (takeMeasBatch(c.port, c.link, c.clock.nowMs()) != MeasBatch::Complete) {
        f.setText("AnzMw2", DashedInternalValue);
        return;
    }
    m.InternalValueValid = true;
    c.link.CommErrorCount = 0;
    m.MeasStatus = c.link.MeasBuffer[3];
    const int value = measValueOf(c.link.MeasBuffer);
    m.LastMvvText = mvvText(value);
    const std::string shown = internalValueText(value);
    f.setText("AnzMw2", shown);
    // MeasCycle runs 0 to 7, so the sign turns twice per cycle.
    if (m.MeasCycle > 7) m.MeasCycle = 0;
    m.ActivitySign = activitySign(m.MeasCycle);
    f.setText("LBew2", m.ActivitySign);
    ++m.MeasCycle;
    // The status line is written only on the service page, and only once an earlier status note
    // has run its time.
    if (c.page.ActivePage == ServicePage && c.clock.nowMs() >= c.page.StatusNoteUntilMs)
        c.status(" internal value (MIV):    " + shown + "  =  " + fixedPointText(value, 8, 0) + " d  " +
                 m.ActivitySign);
}

} // namespace zw
