#include "cli/CliCommands.h"

#include "app/TerminalCommand.h"

#include <cstdio>

namespace zw::cli {

int runIdentify(CliSession& session)
{
    if (!session.connect()) return NoDevice;
    const Context& c = session.context();
    std::printf("identification: %s\nserial number: %d\nversion: %d\n", c.idn.IdnText.c_str(), c.idn.SerialNumber,
                c.idn.FirmwareVersion);
    const int status = session.linkStatus();
    session.finish();
    return status;
}

int runSend(CliSession& session, const std::string& typed)
{
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // As on the Commander page: the device answers in its own output format.
    c.com.WriteCmdValue(c.link.DeviceAddress, "COF", c.link.SavedCOF);
    c.com.ComDelay(100);
    c.com.SelectAddress(c.link.DeviceAddress);

    const TerminalCommand command = protectTerminalCommand(typedCommandOf(typed), c.link.SavedCOF);
    if (command.text != typedCommandOf(typed)) std::fprintf(stderr, "sent as %s\n", command.text.c_str());
    c.port.WriteText(command.text + ";");
    const auto sent = c.clock.nowMs();

    std::string line;
    bool answered = false;
    while (!answered && c.clock.nowMs() - sent <= c.link.ReadTimeout) {
        char ch;
        if (!c.port.ReadChar(ch)) {
            c.port.waitForData(c.link.ReadTimeout - (c.clock.nowMs() - sent) + 1);
            continue;
        }
        line += terminalByteText(static_cast<unsigned char>(ch), command.hex);
        answered = ch == '\n';
    }
    int status = Done;
    if (answered)
        std::printf("%s\n", line.c_str());
    else {
        std::fprintf(stderr, "no answer from ZW3185 during parameter input\n");
        status = NoDevice;
    }
    session.finish();
    return status;
}

} // namespace zw::cli
