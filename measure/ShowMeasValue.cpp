/*
 * Turns each newly decoded measured value into the Measure page's texts: the value with its NET
 * marker, the unit, the activity sign, maximum, minimum and difference, and the status line. It
 * also passes the value to the trend window when one is set. ShowMeasValue polls first and does
 * nothing more until PollMeasValue sets MeasNewValue. A status with the device-error bit reads
 * "ERR?" and shows the code, blocking in ComDelay before dashes return.
 */
#include "measure/ShowMeasValue.h"

#include "measure/MeasDisplay.h"
#include "measure/MeasuredValue.h"
#include "panel/Context.h"
#include "params/ErrorCodes.h"

namespace zw {

namespace {

constexpr int ErrorShownMs = 2500;

void showMinMax(Context& c, double value)
{
    MeasState& m = c.meas;
    // The cleared bounds (maximum -10000000, minimum +10000000) let the first value set both; a
    // first value of 12.5 gives maximum 12.5, minimum 12.5 and difference 0.
    if (value > m.MaxValue) m.MaxValue = value;
    if (value < m.MinValue) m.MinValue = value;
    const int dpt = c.par.parDPT;
    c.form.setText("AnzMax1", minMaxText(m.MaxValue, dpt));
    c.form.setText("AnzMin1", minMaxText(m.MinValue, dpt));
    c.form.setText("AnzMAXMIN1", minMaxText(m.MaxValue - m.MinValue, dpt));
}

void showDeviceError(Context& c)
{
    const int err = c.com.ReadCmdValue(c.link.DeviceAddress, "ERR?");
    c.par.parERR = err;
    // Error 0 leaves the display as it is, and the status line is not updated in this step.
    if (err == 0) return;
    c.form.setText("AnzMeas1", "Error " + std::to_string(err));
    ShowErrorExplanation(c);
    c.com.ComDelay(ErrorShownMs);
    c.form.setText("AnzMeas1", DashedValue);
}

} // namespace

void ShowMeasValue(Context& c)
{
    MeasState& m = c.meas;
    Form& f = c.form;
    m.MeasValue = PollMeasValue(c);
    if (!m.MeasNewValue) return;

    const int status = m.MeasStatus;
    const DisplayValue shown = displayValue(m.MeasValue, status, c.par.parNOV, c.par.parDPT);
    m.MeasValueText = shown.text;
    // The NET marker belongs to the status of the value before: it follows one display later.
    f.setText("AnzMeas1", (m.NetFlag ? " NET" : " ") + std::string(" ") + shown.text + " ");
    m.DisplayUnitText = unitText(status, c.par.parENU);
    f.setText("AnzUnit1", m.DisplayUnitText);
    if (m.MeasCycle > 7) m.MeasCycle = 0;
    m.ActivitySign = activitySign(m.MeasCycle);
    f.setText("LBewM", m.ActivitySign);
    f.setText("LBew2", m.ActivitySign);
    showMinMax(c, shown.value);

    // Dashes overwrite the value text just written, but maximum and minimum above have already
    // taken shown.value.
    if (status & StatusBit::Dashes) f.setText("AnzMeas1", DashedValue);
    m.NetFlag = (status & StatusBit::Gross) == 0;
    // The trend takes the value as shown; dashes or a device error leave a gap.
    if (c.trend && !(status & (StatusBit::Dashes | StatusBit::DeviceError)))
        c.trend->measured({c.clock.nowMs(), shown.value, m.NetFlag}, m.DisplayUnitText);
    if (status & StatusBit::DeviceError)
        showDeviceError(c);
    else
        f.setText("LStatus1", statusText(status, c.par.parMRA, c.par.parMRB));
}

} // namespace zw
