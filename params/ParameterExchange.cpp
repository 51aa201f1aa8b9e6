/*
 * Frames a parameter page's Read or Write: busy cursor, ParExchangeIdle false and both page
 * controls disabled around work, with ParamGroup taken from the button's name first.
 */
#include "params/ParameterExchange.h"

#include "panel/Context.h"
#include "params/Catalogue.h"

namespace zw {

void exchangeParameters(Context& c, std::string_view button, void (*work)(Context&))
{
    Form& f = c.form;
    c.dialogs.setBusyCursor(true);
    const bool timerWasActive = c.Timer1.isActive();
    const bool polling = c.meas.MeasPolling;
    c.meas.ParExchangeIdle = false;
    f.setEnabled("functionp", false);
    f.setEnabled("PageControlParameters1", false);
    c.par.ParamGroup = static_cast<std::uint8_t>(groupOfButton(button));

    work(c);

    f.setEnabled("PageControlParameters1", true);
    f.setEnabled("functionp", true);
    c.meas.ParExchangeIdle = true;
    // Polling and Timer1 get back their saved state, not a fixed one, whatever work left them in.
    c.meas.MeasPolling = polling;
    if (timerWasActive)
        c.Timer1.start();
    else
        c.Timer1.stop();
    c.dialogs.setBusyCursor(false);
}

} // namespace zw
