/*
 * Runs the window's program state without the window, for one command of the terminal tool. The
 * constructor builds the context from the setup file, then applies the command line, and copies
 * the port settings into the in-memory form. A command calls connect (or openPort, then
 * connectDevice), does its work through the context, and ends with finish, or with endStopped
 * after a stop. The stop flag comes from the signal handler and is also handed to the transport,
 * so linkStatus and unfinishedStatus report a stop as Interrupted before they look at the link.
 */
#include "cli/CliSession.h"

#include "app/Shutdown.h"
#include "app/Startup.h"
#include "cli/StopSignal.h"
#include "files/QtDateTimeText.h"
#include "link/DeviceConnection.h"
#include "link/NetworkAddress.h"
#include "link/PortMap.h"
#include "link/PortOpen.h"
#include "params/NumberText.h"
#include "ui/ControlDefaults.h"

#include <QDir>

#include <cstdio>

namespace zw::cli {

CliSession::CliSession(const CliOptions& o)
    : c_(clock_, port_, dialogs_, form_, timer_, headline_, QDir::currentPath().toStdString()),
      portEvents_(c_)
{
    // The port's events go to the handler built on the context.
    port_.setEvents(&portEvents_);
    c_.com.setStopRequest(stopSignalled);
    c_.dateTime = qtDateTimeText();
    SetControlDefaults(c_);
    if (const std::string note = ReadSetupFile(c_); !note.empty())
        std::fprintf(stderr, "zw3185-cli:%s\n", note.c_str());

    PortSettings& s = c_.portSettings;
    // This comes after ReadSetupFile, so each option that was given overrides the setup file's
    // value.
    applyPortOptions(s, o.port, o.baud, o.parity);
    if (o.address) c_.link.DeviceAddress = *o.address;
    // The window's lists follow, as the bus scan takes its settings from them.
    form_.setItemIndex("comport1", s.ComPortNumber - 1);
    form_.setItemIndex("baudrate1", baudIndexOf(s.BaudSetting));
    form_.setItemIndex("parity1", s.ParitySetting);
}

std::string CliSession::portDescription() const
{
    const PortSettings& s = c_.portSettings;
    const ComDevice com = comDeviceOf(s.ComPortNumber, c_.paths.ProgramDir);
    // An explicit device path wins; otherwise the mapped COM path, or that mapping's error text
    // when there is no path, so the message still names something.
    const std::string device = !s.DevicePath.empty() ? s.DevicePath : com.path.empty() ? com.error : com.path;
    // A raw connection runs at whatever the server is set to: the rate asked for would mislead.
    if (const auto address = parseNetworkAddress(device);
        address && address->kind == NetworkAddress::Kind::Raw)
        return device + " (the device server's own baud rate and parity)";
    return device + " (" + std::to_string(s.BaudSetting) + " Bd, " + (s.ParitySetting == 1 ? "even" : "no") +
           " parity)";
}

bool CliSession::openPort()
{
    const PortSettings& s = c_.portSettings;
    OpenPort(c_.com, c_.portSettings, form_, c_.paths.ProgramDir, s.BaudSetting, s.ComPortNumber,
             s.ParitySetting);
    // Success is judged by the PortOpen flag afterwards.
    return c_.portSettings.PortOpen;
}

bool CliSession::connect()
{
    return openPort() && connectDevice();
}

bool CliSession::connectDevice()
{
    const int adr = c_.link.DeviceAddress;
    // Once a stop is signalled, no connecting line is printed; only the interrupted note follows.
    if (!stopped()) std::fprintf(stderr, "connecting address %d on %s\n", adr, portDescription().c_str());
    const ConnectResult result = ConnectDevice(c_.com, adr);
    if (result == ConnectResult::Connected) {
        // A connected device whose own format is not known still counts as connected, with a
        // warning.
        if (!c_.link.SavedCOF)
            std::fprintf(stderr, "zw3185-cli: %s\n", std::string(trimmed(UnknownFormatNote)).c_str());
        return true;
    }
    if (result == ConnectResult::Stopped)
        std::fprintf(stderr, "zw3185-cli: interrupted, address %d not connected\n", adr);
    else
        std::fprintf(stderr, "zw3185-cli: no device answers at address %d on %s\n", adr,
                     portDescription().c_str());
    return false;
}

void CliSession::releaseDevice(bool store)
{
    const Transport::StopHold letGo(c_.com);
    LinkState& link = c_.link;
    // Clearing the stop marks the link active again, so that restoreDeviceFormat's exchanges are
    // still attempted.
    if (link.Stopped) {
        link.CommActive = true;
        link.Stopped = false;
    }
    // The format is stored only without a stop, or when the stop is the command's normal end. A
    // Ctrl+C during a write therefore releases the device unstored even with store set.
    restoreDeviceFormat(c_, store && (stopIsEnd_ || !stopped()));
}

void CliSession::finish(bool store)
{
    releaseDevice(store);
    c_.com.ClosePort();
}

int CliSession::linkStatus() const
{
    if (stopped()) {
        std::fprintf(stderr, "zw3185-cli: interrupted\n");
        return Interrupted;
    }
    // An inactive link without a stop means the device stopped answering.
    if (c_.link.CommActive) return Done;
    std::fprintf(stderr, "zw3185-cli: the link to the device was lost\n");
    return NoDevice;
}

int CliSession::unfinishedStatus() const
{
    return stopped() ? Interrupted : NoDevice;
}

bool CliSession::stopped() const
{
    return stopSignalled();
}

int CliSession::endStopped(const std::string& notDone)
{
    std::fprintf(stderr, "zw3185-cli: interrupted%s%s\n", notDone.empty() ? "" : ", ", notDone.c_str());
    finish();
    return Interrupted;
}

} // namespace zw::cli
