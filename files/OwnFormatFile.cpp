#include "files/OwnFormatFile.h"

#include "files/TextLines.h"
#include "link/Decimal.h"

namespace zw {

OwnFormatFile::OwnFormatFile(std::string path) : path_(std::move(path)) {}

void OwnFormatFile::load() const
{
    if (loaded_) return;
    loaded_ = true;
    const auto text = readFileText(path_);
    if (!text) return;
    for (const std::string& line : splitLines(*text)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const auto serial = parseDecimal(std::string_view(line).substr(0, equals));
        const auto format = parseDecimal(std::string_view(line).substr(equals + 1));
        if (serial && format) formats_[*serial] = *format;
    }
}

std::optional<int> OwnFormatFile::recall(int serialNumber) const
{
    load();
    const auto it = formats_.find(serialNumber);
    if (it == formats_.end()) return std::nullopt;
    return it->second;
}

void OwnFormatFile::remember(int serialNumber, int format)
{
    // Serial number 0 is a device that did not identify itself: nothing to tell it by.
    if (serialNumber == 0 || recall(serialNumber) == format) return;
    formats_[serialNumber] = format;
    std::string text;
    for (const auto& [serial, own] : formats_)
        text += std::to_string(serial) + "=" + std::to_string(own) + "\r\n";
    // A failed write only loses the safeguard for the next run; the work at hand goes on.
    writeFileText(path_, text);
}

} // namespace zw
