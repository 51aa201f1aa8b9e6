/*
 * Resolves what a port name stands for. A "COMn" name becomes a number, and the port map in the
 * program directory turns that number into a device path or network address, with /dev/ttyS<n-1>
 * when the map has no entry. Command-line port, baud and parity options are checked by
 * badPortOption and badBaudOption, then laid over the stored settings. comPortHint builds the COM
 * list's hint from the same lookup and the system's port list.
 */
#include "link/PortMap.h"

#include "files/TextLines.h"
#include "link/Decimal.h"
#include "link/NetworkAddress.h"
#include "link/PortOpen.h"
#include "params/NumberText.h"

namespace zw {

std::optional<int> comNumberOf(std::string_view name)
{
    if (!name.starts_with("COM")) return std::nullopt;
    const std::string_view digits = name.substr(3);
    // Digits only, as the list shows them: no sign, no leading zero, nothing after them.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto number = parseDecimal(digits);
    if (!number || *number > 30) return std::nullopt;
    return number;
}

void applyPortOptions(PortSettings& settings, const std::optional<std::string>& port, std::optional<int> baud,
                      std::optional<int> parity)
{
    if (port) {
        // Any other text is stored as a device path without a check here; badPortOption checks it
        // for the command line.
        if (const auto number = comNumberOf(*port))
            settings.ComPortNumber = *number;
        else
            settings.DevicePath = *port;
    }
    if (baud) settings.BaudSetting = *baud;
    if (parity) settings.ParitySetting = *parity;
}

std::optional<std::string> badPortOption(const std::string& port)
{
    // A mistyped network address must not be tried as a device path.
    const bool network = port.find("://") != std::string::npos;
    // Without "://" a COM name or any text with a slash passes: "/dev/ttyUSB0" is taken, "ttyUSB0"
    // is refused.
    if (network ? parseNetworkAddress(port).has_value()
                : comNumberOf(port) || port.find('/') != std::string::npos)
        return std::nullopt;
    return "--port is COM1 ... COM30 or a device path such as /dev/ttyUSB0 or a network address "
           "(rfc2217://HOST:PORT, socket://HOST:PORT), not \"" +
           port + "\"";
}

std::optional<std::string> badBaudOption(int baud)
{
    // Any other rate would open the port at 9600 while the waits followed the typed one.
    if (isDeviceRate(baud)) return std::nullopt;
    return "--baud is 1200, 2400, 4800, 9600, 19200 or 38400, not " + std::to_string(baud);
}

std::optional<std::string> comEntryOf(std::string_view mapText, int comNumber)
{
    const std::string key = "COM" + std::to_string(comNumber);
    std::size_t pos = 0;
    // With <= the last line is read even without a closing newline. Lines without '=' are skipped,
    // the first matching key wins, and the comparison is exact, so "com3" does not match COM3.
    while (pos <= mapText.size()) {
        std::size_t end = mapText.find('\n', pos);
        if (end == std::string_view::npos) end = mapText.size();
        const std::string_view line = trimmed(mapText.substr(pos, end - pos));
        const auto eq = line.find('=');
        if (eq != std::string_view::npos && trimmed(line.substr(0, eq)) == key) {
            return std::string(trimmed(line.substr(eq + 1)));
        }
        pos = end + 1;
    }
    return std::nullopt;
}

ComDevice comDeviceOf(int comNumber, const std::string& programDir)
{
    // programDir is joined to the file name without a separator, so it must end with one.
    const std::string mapPath = programDir + PortMapFileName;
    if (fileExists(mapPath)) {
        const FileText map = readFileText(mapPath);
        // A map that exists but cannot be read is an error, not a reason to use the default
        // device.
        if (!map.text) return {"", mapPath + ": " + map.error};
        if (auto entry = comEntryOf(*map.text, comNumber)) {
            const std::string key = "COM" + std::to_string(comNumber) + "=";
            if (entry->empty()) return {"", mapPath + ": " + key + " names no device"};
            if (!entry->starts_with('/') && !parseNetworkAddress(*entry))
                return {"", mapPath + ": " + key + *entry +
                                " is neither a device path (/dev/...) nor a device server "
                                "(rfc2217://host:port, socket://host:port)"};
            return {std::move(*entry), ""};
        }
    }
    // With no map or no entry, COM1 maps to /dev/ttyS0 and COM3 to /dev/ttyS2.
    return {"/dev/ttyS" + std::to_string(comNumber - 1), ""};
}

std::string comPortHint(int comNumber, const std::string& programDir,
                        const std::vector<std::string>& systemPorts)
{
    const ComDevice device = comDeviceOf(comNumber, programDir);
    std::string hint =
        "PC-COM-Port\nCOM" + std::to_string(comNumber) + " = " +
        (device.path.empty() ? device.error
                             : device.path + " (" + PortMapFileName + " in " + programDir + ")");
    // When the map could not be read the path is empty and parses as no address, so only a mapped
    // device server adds this line.
    if (const auto address = parseNetworkAddress(device.path))
        hint += "\nA serial device server at " + address->hostPort() +
                (address->kind == NetworkAddress::Kind::Rfc2217 ? ": the program sets its line"
                                                                : ": it keeps its own line settings");
    hint +=
        systemPorts.empty() ? "\nThis computer offers no serial ports." : "\nSerial ports of this computer:";
    for (const auto& port : systemPorts) hint += "\n  " + port;
    return hint;
}

} // namespace zw
