#include "files/OwnFormatFile.h"

#include "files/SaveFile.h"
#include "files/TextLines.h"
#include "link/Decimal.h"

namespace zw {

OwnFormatFile::OwnFormatFile(std::string path) : path_(std::move(path)) {}

void OwnFormatFile::load() const
{
    if (loaded_) return;
    loaded_ = true;
    const FileText file = readFileText(path_);
    if (!file.text) return;
    for (const std::string& line : splitLines(*file.text)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const auto serial = parseDecimal(std::string_view(line).substr(0, equals));
        const auto format = outputFormatOf(parseDecimal(std::string_view(line).substr(equals + 1)));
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
    if (serialNumber == 0 || !outputFormatOf(format) || recall(serialNumber) == format) return;
    formats_[serialNumber] = format;
    std::vector<std::string> lines;
    for (const auto& [serial, own] : formats_)
        lines.push_back(std::to_string(serial) + "=" + std::to_string(own));
    // A failed write only loses the safeguard for the next run; the work at hand goes on.
    (void)saveFile(path_, joinLines(lines));
}

} // namespace zw
