#include "measure/Timer1Tick.h"

#include "measure/DataRecording.h"
#include "measure/InternalValue.h"
#include "measure/ShowMeasValue.h"
#include "panel/Context.h"
#include "terminal/CommandTerminal.h"

namespace zw {

void Timer1Timer(Context& c, std::string_view)
{
    MeasState& m = c.meas;
    if (m.AdjustViewActive) {
        InternalValueStep(c);
        return;
    }
    if (c.page.ActivePage == CommanderPage) {
        CommanderReceive(c);
        return;
    }
    if (!m.MeasPolling || !c.link.CommActive) return;

    // Ticks must not pile up while the display waits (for an error text, after a lost answer).
    c.Timer1.stop();
    if (c.page.ActivePage == MeasurePage) {
        ShowMeasValue(c);
    } else {
        m.MeasPolling = false;
        if (m.ParameterPageActive && m.ParExchangeIdle) {
            m.MeasPolling = true;
            ShowMeasValue(c);
        }
    }
    if (m.MeasPolling) c.Timer1.start();
    RecordStep(c);
}

} // namespace zw
