#include "app/SetupFile.h"

#include "files/IntegerText.h"
#include "files/TextLines.h"
#include "link/PortOpen.h"
#include "panel/Version.h"

namespace zw {

SetupFileValues parseSetupFile(std::string_view text)
{
    const std::vector<std::string> lines = splitLines(text);
    // Value lines are the odd line numbers 3, 5 ... 19 (1-based); index = line - 1.
    auto value = [&](int lineNumber) -> std::optional<std::string> {
        // A line past the end of the file gives nothing, so a short file keeps its later defaults
        // without adding them to replaced.
        if (lineNumber - 1 < static_cast<int>(lines.size())) return lines[lineNumber - 1];
        return std::nullopt;
    };
    auto integer = [&](int lineNumber) -> std::optional<int> {
        auto line = value(lineNumber);
        return line ? parseIntegerText(*line) : std::nullopt;
    };

    SetupFileValues v;
    // A value line's number is taken when it is accepted; a line that is there and not taken gives
    // way to the default, which is named with it.
    auto take = [&](int lineNumber, const char* setting, int& field, auto accepts) {
        if (const auto n = integer(lineNumber); n && accepts(*n))
            field = *n;
        else if (const auto line = value(lineNumber))
            v.replaced.push_back(std::string(setting) + " \"" + line->substr(0, 20) + "\" -> " +
                                 std::to_string(field));
    };
    const auto any = [](int) { return true; };
    take(3, "COM port", v.ComPortNumber, [](int n) { return n >= 1 && n <= 30; });
    take(5, "baud rate", v.BaudRate, isDeviceRate);
    take(7, "address", v.DeviceAddress, [](int n) { return n >= 0 && n <= 89; });
    take(9, "parity", v.ParitySetting, [](int n) { return n == 0 || n == 1; });
    take(11, "access level", v.InternalLevel, any);
    take(13, "version", v.IdnVersion, any);
    take(15, "language", v.LanguageSetting, [](int n) { return n >= 1 && n <= 6; });
    // An empty or missing line leaves the name absent, so the current path is kept.
    if (auto line = value(17); line && !line->empty()) v.ParFileName = *line;
    if (auto line = value(19); line && !line->empty()) v.DatFileName = *line;
    return v;
}

std::string formatSetupFile(const SetupFileContent& c)
{
    const std::vector<std::string> lines{
        "[00 Setupfile ZW3185_Panel]",
        "[01 COM-Port: 1...29]",
        std::to_string(c.ComPortNumber),
        "[03 Baudrate: 1200 ... 38400]",
        std::to_string(c.BaudRate),
        "[05 ZW- Address: 0...31]",
        std::to_string(c.DeviceAddress),
        "[07 Parity: 0= none, 1= even]",
        std::to_string(c.ParitySetting),
        "[09 INTERNAL: 0 ...6]",
        std::to_string(c.InternalLevel),
        "[11 ZW3185-Version]",
        std::to_string(c.FirmwareVersion),
        "[13 Language: 1=Englisch, 2=German, 3=chinese]",
        std::to_string(c.LanguageSetting),
        "[15 DIR *.par]",
        c.ParFileName,
        "[17 DIR *.dat]",
        c.DatFileName,
        std::string("[END INI_File ZW3185_Panel : ") + VersionText + "]",
    };
    return joinLines(lines);
}

} // namespace zw
