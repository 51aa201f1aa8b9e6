#include "link/PortOpen.h"

#include "link/PortMap.h"

#include <algorithm>
#include <array>

namespace zw {

namespace {
constexpr std::array<int, 6> Rates{1200, 2400, 4800, 9600, 19200, 38400};
}

bool isDeviceRate(int baud)
{
    return std::find(Rates.begin(), Rates.end(), baud) != Rates.end();
}

int baudIndexOf(int baud)
{
    const auto it = std::find(Rates.begin(), Rates.end(), baud);
    return it == Rates.end() ? 3 : static_cast<int>(it - Rates.begin());
}

int baudOfIndex(int index)
{
    return index >= 0 && index < static_cast<int>(Rates.size()) ? Rates[index] : 9600;
}

void OpenPort(Transport& com, PortSettings& settings, Form& form, const std::string& programDir, int baud,
              int portNumber, int parityFlag)
{
    LinkState& link = com.link();
    link.CommActive = false;
    com.meas().MeasRequestPending = false;
    settings.PortOpen = false;

    com.ComDelay(50);
    com.ClosePort();
    com.ComDelay(5);

    const int baudIndex = baudIndexOf(baud);
    form.setItemIndex("baudrate1", baudIndex);
    // The waits keep scaling by the rate asked for, also when it was mapped to 9600.
    link.BaudRate = baud;

    const int number = std::clamp(portNumber, 1, 30);
    const bool even = parityFlag == 1;
    form.setItemIndex("parity1", even ? 1 : 0);
    link.ReadTimeout = 2400;

    const ComDevice device =
        settings.DevicePath.empty() ? comDeviceOf(number, programDir) : ComDevice{settings.DevicePath, ""};
    PortConfig config;
    config.device = device.path;
    config.baud = Rates[baudIndex];
    config.parity = even ? Parity::Even : Parity::None;
    if (device.error.empty()) com.port().Open(config);
    com.ComDelay(20);

    if (com.port().Active()) {
        settings.PortOpen = true;
        com.ClearComBuffers();
        com.ComDelay(5);
        // Neither modem line may be driven: bus converters key their transmitter on them.
        com.port().SetDTR(false);
        com.port().SetRTS(false);
        com.ComDelay(50);
        return;
    }
    com.dialogs().setBusyCursor(false);
    com.ComDelay(5);
    // The COM number alone does not say which device failed, nor why; a port map that cannot be read
    // says so itself.
    std::string message = " Error Opening COM-Port COM" + std::to_string(number) + "\n";
    if (!device.error.empty()) {
        message += device.error;
    } else {
        message += config.device;
        if (const std::string reason = com.port().openErrorText(); !reason.empty()) message += ": " + reason;
    }
    com.dialogs().information(message);
}

} // namespace zw
