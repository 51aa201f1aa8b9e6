#include "link/DeviceConnection.h"

#include "link/Decimal.h"
#include "link/Identification.h"

#include <cstdio>

namespace zw {

ProbeResult FindDevice(Transport& com, int adr)
{
    LinkState& link = com.link();
    Port& port = com.port();
    Clock& clock = com.clock();

    com.ClearComBuffers();
    com.ComDelay(1);
    // The leading ";" ends whatever garbage a device may have collected at another baud rate.
    char selection[16];
    std::snprintf(selection, sizeof selection, ";S%02d;", adr);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d", adr);

    com.ClearComBuffers();
    // A probe that did not go out has nothing to wait for.
    if (!port.WriteText(selection)) return ProbeResult::Nothing;
    com.ComDelay(link.BaudRate == 1200 ? 60 : link.BaudRate == 2400 ? 40 : 20);
    com.ClearComBuffers();
    if (!port.WriteText("ADR?;")) return ProbeResult::Nothing;
    const std::int64_t start = clock.nowMs();
    const std::int64_t limit = link.BaudRate == 1200 ? 250 : 150;
    for (;;) {
        if (port.ReadBufUsed() > 2) {
            const std::string answer = port.ReadText();
            if (answer.size() < 5) {
                const auto number = parseDecimal(std::string_view(answer).substr(0, 2));
                return number && *number == adr ? ProbeResult::Found : ProbeResult::Other;
            }
            return answer.find(expected) != std::string::npos ? ProbeResult::Found : ProbeResult::Other;
        }
        const std::int64_t elapsed = clock.nowMs() - start;
        if (elapsed > limit) return ProbeResult::Nothing;
        // The probe keeps window messages out, as the bus scan runs with the pages disabled
        // anyway, but it sleeps instead of spinning.
        port.waitForData(limit - elapsed + 1, false);
    }
}

namespace {

// Format 2 is the program's own: a device found at it was most likely left there by a run of the
// program that never gave it back, and the format it had before is the one remembered for it. No
// usable answer and nothing remembered: the format is unknown, and nothing is made of it.
std::optional<int> ownFormat(Transport& com, std::optional<int> answer)
{
    answer = outputFormatOf(answer);
    OwnFormatMemory* memory = com.ownFormatMemory();
    const int serial = com.idn().SerialNumber;
    if (!memory || !com.link().CommActive || serial == 0) return answer;
    if (answer == 2 || !answer)
        if (auto remembered = memory->recall(serial)) return remembered;
    if (answer) memory->remember(serial, *answer);
    return answer;
}

} // namespace

ConnectResult ConnectDevice(Transport& com, int adr)
{
    LinkState& link = com.link();
    MeasState& meas = com.meas();
    Identity& idn = com.idn();

    ++link.Connection;
    meas.MeasPolling = false;
    meas.MeasRequestPending = false;
    if (com.stopRequested()) {
        link.CommActive = false;
        return ConnectResult::Stopped;
    }
    const Transport::StopHold whole(com);
    link.CommErrorCount = 0;
    com.ClearComBuffers();
    if (com.port().Active()) link.CommActive = true;
    link.ReadTimeout = 500;
    com.SelectAddress(adr);
    com.ComDelay(10);

    ConnectResult result = ConnectResult::Connected;
    // Silence is no confirmation, also at address 0.
    if (com.ReadValue(adr, "ADR?") != adr) {
        com.dialogs().setBusyCursor(false);
        com.dialogs().information(" Sorry, no ZW found, try it again ");
        link.CommActive = false;
        result = ConnectResult::NoDevice;
    } else {
        link.DeviceAddress = adr;
        int version = com.ReadIdn(adr);
        if (version != 1) {
            idn.IdnVersion = 0;
            idn.IdnText = NoIdentification;
            link.CommActive = false;
            idn.SerialNumber = 0;
            result = ConnectResult::NoIdentification;
        } else {
            version = idnVersionDigitsOf(idn.IdnText).value_or(1);
            idn.SerialNumber = serialNumberOf(idn.IdnText);
            if (auto whole = idnVersionOf(idn.IdnText)) idn.IdnVersion = *whole;
        }
        // On a failed identification these run on the inactive link: nothing is sent and the
        // saved output format is unknown.
        link.SavedCOF = ownFormat(com, com.ReadValue(adr, "COF?"));
        com.WriteCmdValue(adr, "COF", 2);
        com.WriteCmdShort(adr, "DPW47193");
        com.WriteCmdShort(adr, "SPW47193");
        idn.FirmwareVersion = version;
        if (link.CommActive && !link.SavedCOF) com.status().showStatus(UnknownFormatNote);
    }
    link.ReadTimeout = 2400;
    link.CommErrorCount = 0;
    return result;
}

} // namespace zw
