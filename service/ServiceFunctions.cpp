#include "service/ServiceFunctions.h"

#include "link/Decimal.h"
#include "panel/Context.h"
#include "params/BusScan.h"
#include "params/NumberText.h"
#include "params/OwnSettings.h"
#include "params/ParamRead.h"
#include "params/ParamWrite.h"
#include "service/AnalogOutput.h"
#include "service/FactoryNumber.h"
#include "service/MemoryClear.h"

namespace zw {

namespace {

constexpr int FactoryAcceleration = 69735;
constexpr const char* WrongCharacteristicEntry =
    "Your input is wrong! (SZA, SFA: digits with an optional sign)";
constexpr const char* WrongFactoryNumber = "Your input is wrong! (the factory number takes no ; and no \")";

void readEverything(Context& c)
{
    c.link.ReadTimeout = 2500;
    ReadAllParameters(c);
}

// The measured current of one end, or the message for a wrong entry and the frame ended. Polling
// comes back too: the live internal value must keep running while the operator corrects the entry.
std::optional<double> takeCurrent(Context& c, const DeviceAction& action, const OutputEnd& end,
                                  std::string_view field)
{
    auto current = measuredCurrent(end, c.form.text(field));
    if (current) return current;
    c.dialogs.information(end.wrongEntry);
    c.com.ComDelay(2500);
    endDeviceAction(c, action);
    return std::nullopt;
}

// Sends the end's device value scaled by the measured current; an implausible device value is
// replaced first and the page's label shows the replacement.
void writeOutputEnd(Context& c, const OutputEnd& end, double& deviceValue, double current,
                    std::string_view label)
{
    const double value = plausibleValue(end, deviceValue);
    if (value != deviceValue) {
        deviceValue = value;
        c.form.setText(label, outputValueLabel(end, value));
    }
    c.com.WriteCmdShort(c.link.DeviceAddress,
                        std::string(end.mnemonic) + std::to_string(scaledOutputValue(end, value, current)));
    c.com.ComDelay(100);
}

} // namespace

void offerCharacteristicWrite(Form& f, bool write)
{
    f.setEnabled("SZA1", !write);
    f.setEnabled("SFA1", write);
}

void finishServiceAction(Context& c, const DeviceAction& action, bool startTimer)
{
    c.meas.clearMinMax();
    endDeviceAction(c, action, startTimer);
}

void WriteDefaultClick(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    const DeviceAction action = beginDeviceAction(c);
    c.com.ComDelay(200);
    // The default set's ACU is the one to store, not the swap's ACA; and the NOV saved before
    // belongs to the set this one replaces.
    EndAcuSwap(c);
    c.adjust.SavedNOV.reset();
    WriteDefaultSet(c);
    c.com.StoreToDeviceFactory(c.link.DeviceAddress);
    c.com.ComDelay(1000);
    StoreWithOwnSettings(c, false);
    c.com.ComDelay(1000);
    readEverything(c);
    offerCharacteristicWrite(c.form, true);
    finishServiceAction(c, action);
}

void SZA1Click(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    const DeviceAction action = beginDeviceAction(c);
    ParamMirror& p = c.par;
    c.adjust.SavedNOV = AdjustState::SavedNov{p.parNOV, c.link.Connection};
    c.com.ComDelay(100);
    // The factory acceleration replaces the device's own ACU: the swap's ACA must not come back
    // over it when the page changes. (Ending it shows the mirror, which disables SFA1: it is
    // offered after.)
    EndAcuSwap(c);
    offerCharacteristicWrite(c.form, true);
    const int adr = c.link.DeviceAddress;
    p.parACA = FactoryAcceleration;
    if (p.parLFT > 0) c.com.WriteCmdText(adr, "LFT0");
    p.parACU = p.parACA;
    c.com.WriteCmdValue(adr, "ACU", FactoryAcceleration);
    c.com.ComDelay(50);

    p.parSZA = 0;
    p.parSFA = 200000;
    p.parRSN = 1;
    p.parNOV = 0;
    p.parCWT = 100000;
    p.parLDW = 0;
    p.parLWT = 200000;
    c.com.WriteCmdText(adr, "SZA0;SFA200000");
    c.com.WriteCmdValue(adr, "CWT", 100000);
    for (const char* command : {"LDW0;LWT200000", "NOV0;RSN1", "LIN1,0;LIN2,0", "LIM1,0;LIM2,0"}) {
        c.com.ComDelay(50);
        c.com.WriteCmdText(adr, command);
    }
    // Polling was off before: the timer has nothing to do.
    finishServiceAction(c, action, action.polling);
}

void SFA1Click(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    // Sent as typed inside their commands: only a sign and digits, so that nothing typed can end
    // the command and start another.
    const std::string zeroPoint(trimmed(c.form.text("ESZA1")));
    const std::string nominalValue(trimmed(c.form.text("Esfa1")));
    if (!parseDecimal(zeroPoint) || !parseDecimal(nominalValue)) {
        c.dialogs.information(WrongCharacteristicEntry);
        return;
    }
    const DeviceAction action = beginDeviceAction(c);
    const int adr = c.link.DeviceAddress;
    c.com.ComDelay(100);
    c.com.WriteCmdText(adr, "SZA" + zeroPoint);
    c.com.ComDelay(100);
    const bool sent = c.com.WriteCmdText(adr, "SFA" + nominalValue) == 1;
    c.com.ComDelay(100);
    if (sent) {
        offerCharacteristicWrite(c.form, false);
        // Only the NOV this device had before "Default" in this connection: after the default set
        // or a memory clear the device holds its own, and another device's would be wrong.
        if (const auto nov = savedNovOf(c.adjust, c.link.Connection)) {
            c.par.parNOV = *nov;
            c.com.WriteCmdText(adr, "NOV" + std::to_string(*nov));
            c.com.ComDelay(50);
        }
        c.com.WriteCmdText(adr, "CWT100000");
        c.com.ComDelay(50);
    }
    c.com.StoreToDeviceFactory(adr);
    offerCharacteristicWrite(c.form, false);
    readEverything(c);
    finishServiceAction(c, action);
}

void ButtonIDNClick(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    Form& f = c.form;
    if (f.text("Eidn").empty()) {
        c.dialogs.information("You should enter identifiction!");
        return;
    }
    const auto factoryNumber = quotedFactoryNumber(f.text("Eidn"));
    if (!factoryNumber) {
        c.dialogs.information(WrongFactoryNumber);
        return;
    }
    f.setEnabled("ButtonIDN", false);
    const DeviceAction action = beginDeviceAction(c);
    const int adr = c.link.DeviceAddress;
    c.com.ComDelay(100);
    c.com.WriteCmdText(adr, "ESN" + *factoryNumber);
    c.com.ComDelay(100);
    if (c.com.ReadIdn(adr) < 1) {
        f.setText("Form1", WindowCaption);
        c.dialogs.information("ZW3185 had not read IDN!!");
    } else {
        f.setText("Eidn", c.idn.IdnText);
        f.setText("Form1", selectedCaption(adr, c.idn.IdnText));
        StoreWithOwnSettings(c, false);
    }
    c.link.ReadTimeout = 2500;
    endDeviceAction(c, action);
    f.setEnabled("ButtonIDN", true);
}

void AOF1Click(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    const DeviceAction action = beginDeviceAction(c);
    c.com.ComDelay(200);
    const auto imin = takeCurrent(c, action, ZeroEnd, "imin");
    if (!imin) return;
    writeOutputEnd(c, ZeroEnd, c.par.parAOZ, *imin, "Laoz");
    // A wrong nominal entry leaves the new zero point in the device, unstored.
    const auto imax = takeCurrent(c, action, NominalEnd, "imax");
    if (!imax) return;
    writeOutputEnd(c, NominalEnd, c.par.parAOF, *imax, "Laof");
    // The store also restarts the output stage with the new values.
    StoreWithOwnSettings(c, false);
    readEverything(c);
    c.com.ComDelay(200);
    c.form.setText("imin", "04.00");
    c.form.setText("imax", "20.00");
    finishServiceAction(c, action);
}

const HandlerTable& serviceHandlers()
{
    static const HandlerTable table{
        {"WriteDefaultClick", WriteDefaultClick},
        {"SZA1Click", SZA1Click},
        {"SFA1Click", SFA1Click},
        {"ButtonIDNClick", ButtonIDNClick},
        {"AOF1Click", AOF1Click},
        {"CleraEEPROMClick", CleraEEPROMClick},
    };
    return table;
}

} // namespace zw
