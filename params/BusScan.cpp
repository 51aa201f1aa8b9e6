#include "params/BusScan.h"

#include "files/IntegerText.h"
#include "link/DeviceConnection.h"
#include "link/PortOpen.h"
#include "panel/Context.h"
#include "params/NumberText.h"
#include "params/OwnSettings.h"
#include "params/ParamRead.h"
#include "ui/LabelledValues.h"
#include "ui/Languages.h"

#include <algorithm>

namespace zw {

namespace {

constexpr int BusSize = 32;

int tableEntry(const BusState& bus, int adr)
{
    return adr >= 0 && adr < static_cast<int>(bus.BusTable.size()) ? bus.BusTable[adr] : 0;
}

void showSelected(Form& f, int adr)
{
    showLabelledValue(f, SelectedDevice, std::to_string(adr));
}

// Wait for the device to finish the answer it may be sending: the longer its output rate, the longer.
void waitForQuietDevice(Context& c)
{
    c.com.ComDelay((c.par.parICR + 2) * 150);
}

void openChosenPort(Context& c, int parity)
{
    PortSettings& ps = c.portSettings;
    OpenPort(c.com, ps, c.form, c.paths.ProgramDir, ps.BaudSetting, ps.ComPortNumber, parity);
}

// Tells every device at every rate, with and without parity, to switch to the chosen rate and
// parity. Returns false when the port could not be opened: the operator has been told once, and the
// remaining rates would only repeat the same message. A stop asked for ends it after a rate.
bool broadcastBaudRate(Context& c, int chosenIndex)
{
    PortSettings& ps = c.portSettings;
    const std::string text =
        ";s98;BDR" + std::to_string(chosenIndex) + "," + std::to_string(ps.ParitySetting) + ";";
    // The rate comes from the item's index: a translated list ("9600 Bd") names the same rates.
    const int entries = static_cast<int>(c.form.items("baudrate1").size());
    for (int i = 0; i < entries; ++i) {
        c.form.setItemIndex("baudrate1", i);
        const int rate = baudOfIndex(i);
        for (int parity : {0, 1}) {
            OpenPort(c.com, ps, c.form, c.paths.ProgramDir, rate, ps.ComPortNumber, parity);
            if (!ps.PortOpen || c.com.stopRequested()) return false;
            c.com.ComDelay(10);
            c.com.ClearComBuffers();
            c.com.ComDelay(5);
            c.port.WriteText(text);
            c.com.ComDelay(50);
        }
    }
    return true;
}

void probe(Context& c, int col, int row)
{
    Form& f = c.form;
    const int adr = col * 8 + row;
    const std::string head = "  ADR " + rightAligned(adr, 2);
    showSelected(f, adr);
    f.setCell("BusGrid1", col, row, head + "  ?");
    f.setText("NADR", rightAligned(adr, 2));
    const int found = static_cast<int>(FindDevice(c.com, adr));
    c.bus.BusTable[adr] = found;
    f.setCell("BusGrid1", col, row, head + (found == 1 ? "    OK" : found == -1 ? "    ?? " : "   ----"));
}

// The device to talk to: the one selected before if it answered, else the highest address found.
void selectDevice(Context& c)
{
    LinkState& link = c.link;
    link.CommActive = false;
    int highest = BusSize - 1;
    for (int adr = BusSize - 1; adr >= 0; --adr) {
        if (c.bus.BusTable[adr] > 0) {
            highest = adr;
            link.CommActive = true;
            break;
        }
    }
    if (tableEntry(c.bus, link.DeviceAddress) <= 0) link.DeviceAddress = highest;
    showSelected(c.form, link.DeviceAddress);
    c.form.setText("NADR", rightAligned(link.DeviceAddress, 2));
}

void connectSelected(Context& c)
{
    LinkState& link = c.link;
    if (!link.CommActive) {
        c.form.setText("Form1", WindowCaption);
        return;
    }
    if (ConnectDevice(c.com, link.DeviceAddress) == ConnectResult::NoDevice) c.form.setText("LIDN0", "IDN");
    c.record.RecordSavedAddress = link.DeviceAddress;
    c.form.setText("Form1", selectedCaption(link.DeviceAddress, c.idn.IdnText));
}

// A new device (or a new address) means a whole new parameter set, not only the page group read last.
void readSelectedDevice(Context& c)
{
    if (c.link.CommActive) ReadAllParameters(c);
}

void endScan(Context& c)
{
    c.meas.MeasPolling = false;
    c.meas.MeasRequestPending = false;
    c.form.setText("BusScan1", tableCaption(c, "BusScan1"));
    c.form.setEnabled("functionp", true);
}

// A scan whose port did not open ends there: the operator has been told why, and a scan of a line
// that was never reached has found nothing out. The lists show the settings chosen again (the
// broadcast had moved them to its first rate), and the table and the selected device stay as the
// last scan left them: Exit keeps them in the setup file. A stop asked for ends a scan the same way.
void endUnscanned(Context& c, const std::string& status)
{
    const PortSettings& ps = c.portSettings;
    c.form.setItemIndex("baudrate1", baudIndexOf(ps.BaudSetting));
    c.form.setItemIndex("parity1", ps.ParitySetting);
    c.link.BaudRate = ps.BaudSetting;
    c.link.CommActive = false;
    c.form.setText("Form1", WindowCaption);
    c.status(status);
    endScan(c);
}

} // namespace

std::string selectedCaption(int adr, std::string_view idnText)
{
    return std::string(WindowCaption) + "            Selected:   ADR: " + rightAligned(adr, 2) + "         " +
           std::string(idnText);
}

void BusScan(Context& c, int mode)
{
    Form& f = c.form;
    PortSettings& ps = c.portSettings;
    BusState& bus = c.bus;

    c.meas.MeasPolling = false;
    c.Timer1.stop();
    ps.PortOpen = false;
    f.setEnabled("functionp", false);
    c.com.ComDelay(10);
    f.setText("BusScan1", "wait");
    f.setText("LIDN0", "");
    c.status(" Initiate new Baudrate,  wait please ");
    c.dialogs.setBusyCursor(true);

    ps.BaudSetting = baudOfIndex(f.itemIndex("baudrate1"));
    const int comIndex = f.itemIndex("comport1");
    ps.ComPortNumber = comIndex < 0 ? 1 : comIndex + 1;
    const int parityIndex = f.itemIndex("parity1");
    ps.ParitySetting = parityIndex < 0 ? 1 : parityIndex;

    const bool everyAddress = bus.ScanTarget == ScanAllAddresses;
    if (mode == 1 && everyAddress) {
        if (broadcastBaudRate(c, baudIndexOf(ps.BaudSetting))) {
            openChosenPort(c, ps.ParitySetting);
            c.com.ComDelay(5);
            c.com.ClearComBuffers();
            c.com.ComDelay(5);
        }
    } else {
        openChosenPort(c, ps.ParitySetting);
        c.com.ComDelay(50);
        c.com.ClearComBuffers();
        c.com.ComDelay(5);
    }
    if (!ps.PortOpen) {
        endUnscanned(c, " Error Opening COM-Port COM" + std::to_string(ps.ComPortNumber));
        return;
    }

    if (everyAddress)
        bus.BusTable.fill(0);
    else
        bus.BusTable[bus.ScanTarget] = 0;

    c.status(" Doing BusScan,  wait please ");
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 8; ++row) {
            if (c.com.stopRequested()) {
                endUnscanned(c, "");
                return;
            }
            if (everyAddress || col * 8 + row == bus.ScanTarget) probe(c, col, row);
        }

    selectDevice(c);
    connectSelected(c);

    if (c.link.CommActive) {
        c.Timer1.stop();
        c.page.TimerInterval = 1;
        c.Timer1.setInterval(1);
        ps.PortOpen = true;
        c.status(" BusScan ready ");
    } else {
        c.status(" BusScan ready,   sorry no ZW found !!!");
    }
    endScan(c);
}

void ChangeAddress(Context& c)
{
    Form& f = c.form;
    LinkState& link = c.link;
    const int adr = std::clamp(parseIntegerText(f.text("NADR")).value_or(BusSize - 1), 0, BusSize - 1);

    // Whatever answered there before, also with a wrong address, keeps the address taken.
    if (c.bus.BusTable[adr] != 0) {
        c.dialogs.setBusyCursor(false);
        c.com.ComDelay(1);
        c.dialogs.information("Address already used, no change");
        f.setText("NADR", rightAligned(link.DeviceAddress, 2));
        return;
    }

    f.setEnabled("functionp", false);
    c.com.WriteCmdText(link.DeviceAddress, (adr < 10 ? "ADR0" : "ADR") + std::to_string(adr));
    c.com.ComDelay(50);
    c.com.SelectAddress(adr);
    // Silence is no confirmation, also of address 0.
    if (c.com.ReadValue(adr, "ADR?") != adr) {
        f.setText("NADR", rightAligned(link.DeviceAddress, 2));
        c.dialogs.setBusyCursor(false);
        c.com.ComDelay(1);
        c.dialogs.information("Error, try it again");
    } else {
        link.DeviceAddress = adr;
        showSelected(f, adr);
        const std::string idn = c.idn.IdnText.substr(0, 41);
        // The store keeps the device's own settings, not the program's.
        GiveBackOwnSettings(c);
        c.com.WriteCmdValue(adr, "TDD", 1);
        link.CommActive = true;
        c.bus.ScanTarget = ScanAllAddresses;
        BusScan(c, 0);
        f.setText("LIDN0", idn);
    }
    f.setEnabled("functionp", true);
}

void BusScan1Click(Context& c, std::string_view)
{
    Form& f = c.form;
    c.dialogs.setBusyCursor(true);
    c.meas.MeasPolling = false;
    c.Timer1.stop();
    waitForQuietDevice(c);
    f.setEnabled("functionp", false);
    f.setEnabled("BusScan1", false);
    // The connect reads the device's format anew: it must find the device's own, not the program's.
    GiveBackOwnSettings(c);

    c.bus.ScanTarget = ScanAllAddresses;
    BusScan(c, 1);
    readSelectedDevice(c);

    f.setEnabled("BusScan1", true);
    f.setEnabled("functionp", true);
    c.dialogs.setBusyCursor(false);
    c.meas.MeasRequestPending = false;
}

void BusGrid1Click(Context& c, std::string_view)
{
    Form& f = c.form;
    f.setEnabled("functionp", false);
    c.dialogs.setBusyCursor(true);
    f.setEnabled("newADR1", false);
    c.meas.MeasPolling = false;
    waitForQuietDevice(c);
    c.Timer1.stop();
    f.setEnabled("BusScan1", false);

    // The device selected until now gets its own settings back before another one is taken.
    GiveBackOwnSettings(c);
    c.meas.MeasRequestPending = false;

    const auto [col, row] = f.currentCell("BusGrid1");
    c.link.DeviceAddress = col * 8 + row;
    showSelected(f, c.link.DeviceAddress);
    c.bus.ScanTarget = static_cast<std::uint8_t>(c.link.DeviceAddress);
    BusScan(c, 0);
    readSelectedDevice(c);

    f.setEnabled("BusScan1", true);
    f.setEnabled("functionp", true);
    c.dialogs.setBusyCursor(false);
    c.meas.MeasRequestPending = false;
    f.setEnabled("newADR1", true);
}

void newADR1Click(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    Form& f = c.form;
    c.dialogs.setBusyCursor(true);
    const bool polling = c.meas.MeasPolling;
    c.meas.MeasPolling = false;
    f.setEnabled("BusScan1", false);
    c.Timer1.stop();
    f.setEnabled("newADR1", false);
    waitForQuietDevice(c);
    f.setEnabled("functionp", false);

    ChangeAddress(c);
    if (c.link.CommActive) {
        readSelectedDevice(c);
        f.setText("NADR", rightAligned(c.link.DeviceAddress, 2));
    }

    c.meas.MeasPolling = polling;
    f.setEnabled("BusScan1", true);
    f.setEnabled("functionp", true);
    c.dialogs.setBusyCursor(false);
    c.meas.MeasRequestPending = false;
    f.setEnabled("newADR1", true);
}

} // namespace zw
