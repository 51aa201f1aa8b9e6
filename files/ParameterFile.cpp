#include "files/ParameterFile.h"

#include "files/IntegerText.h"
#include "files/TextLines.h"
#include "link/OwnFormatMemory.h"
#include "panel/Version.h"
#include "params/Catalogue.h"
#include "params/NumberText.h"

#include <cstdio>

namespace zw {

namespace {

// The file's keys in file order, with the mirror field each names ("" for the two that are not
// mirror fields: COF is the device's own output format, ADR its address).
struct FileKey {
    std::string_view key;
    std::string_view field;
};

const std::vector<FileKey>& fileKeys()
{
    static const std::vector<FileKey> keys{
        {"COF", ""},
        {"ADR", ""},
        {"FMD", "FMD"},
        {"ASF", "ASF"},
        {"LFT", "LFT"},
        {"ACA", "ACA"},
        {"ACU", "ACU"},
        {"CWT", "CWT"},
        {"SZA", "SZA"},
        {"SFA", "SFA"},
        {"LDW", "LDW"},
        {"LWT", "LWT"},
        {"NOV", "NOV"},
        {"RSN", "RSN"},
        {"LIN1", "LIN1"},
        {"LIN2", "LIN2"},
        {"LIM1", "LIM1"},
        {"LIM2", "LIM2"},
        {"MRA", "MRA"},
        {"MRB", "MRB"},
        {"DPT", "DPT"},
        {"MDT", "MDT"},
        {"ZSE", "ZSE"},
        {"ZTR", "ZTR"},
        {"ENU", "ENU"},
        {"SFU", "SFU"},
        {"MAL", "MAL"},
        {"FUB", "FUB"},
        {"EDP", "EDP"},
        {"ED1", "ED1"},
        {"ED2", "ED2"},
        {"EDC", "EDC"},
        {"EDS", "EDS"},
        {"PES", "PES"},
        {"PID", "PID"},
        {"PLB", "PLB"},
        {"PLE", "PLE"},
        {"PRT", "PRT"},
        {"PST0", "PST0"},
        {"PST1", "PST1"},
        {"PST2", "PST2"},
        {"TDT1", "TDTDay"},
        {"TDT2", "TDTMonth"},
        {"TDT3", "TDTYear"},
        {"TME1", "TMEHour"},
        {"TME2", "TMEMinute"},
        {"TMM", "TMM"},
        {"ESC0", "ESC0"},
        {"ESC1", "ESC1"},
        {"ESC2", "ESC2"},
        {"ESC3", "ESC3"},
        {"ESC4", "ESC4"},
        {"ESC5", "ESC5"},
        {"ESC6", "ESC6"},
        {"ESC7", "ESC7"},
        {"ESC8", "ESC8"},
        {"ESC9", "ESC9"},
        {"BFL1", "BFL1"},
        {"BFL2", "BFL2"},
        {"BFS1", "BFS1"},
        {"BFS2", "BFS2"},
        {"FIN1", "FIN1"},
        {"FIN2", "FIN2"},
        {"TDL", "TDL"},
        {"i_liv1input", "LIV1Input"},
        {"i_liv1output", "LIV1Output"},
        {"i_liv1on", "LIV1On"},
        {"i_liv1off", "LIV1Off"},
        {"i_liv2input", "LIV2Input"},
        {"i_liv2output", "LIV2Output"},
        {"i_liv2on", "LIV2On"},
        {"i_liv2off", "LIV2Off"},
        {"i_liv3input", "LIV3Input"},
        {"i_liv3output", "LIV3Output"},
        {"i_liv3on", "LIV3On"},
        {"i_liv3off", "LIV3Off"},
        {"i_liv4input", "LIV4Input"},
        {"i_liv4output", "LIV4Output"},
        {"i_liv4on", "LIV4On"},
        {"i_liv4off", "LIV4Off"},
        {"MFT", "MFT"},
        {"EPT", "EPT"},
        {"RFT", "RFT"},
        {"TAD", "TAD"},
    };
    return keys;
}

// "[05 COF]", "[99 ESC0]", "[101 ESC1]": the header names its own line number.
std::string headerLine(int lineNumber, std::string_view key)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d", lineNumber);
    return "[" + std::string(number) + " " + std::string(key) + "]";
}

// The key as messages name it: the limit switch keys without their "i_".
std::string messageKey(std::string_view key)
{
    return std::string(key.substr(0, 2) == "i_" ? key.substr(2) : key);
}

// A field's value as the file writes it.
std::string valueText(const ParamMirror& mirror, const ParamEntry& e)
{
    return isText(e) ? textOf(mirror, e) : std::to_string(valueOf(mirror, e));
}

} // namespace

std::string formatParameterFile(const ParameterFileContent& c)
{
    std::vector<std::string> lines{"[01 Parameterfile ZW3185_PANEL :" + c.path + "]",
                                   c.stamp + "   " + c.headline, "[03 IDN]",
                                   std::string(leadingCharacters(c.idnText, 41))};
    int lineNumber = 5;
    for (const FileKey& k : fileKeys()) {
        lines.push_back(headerLine(lineNumber, k.key));
        if (k.key == "COF")
            lines.push_back(c.savedCof ? std::to_string(*c.savedCof) : "");
        else if (k.key == "ADR")
            lines.push_back(std::to_string(c.deviceAddress));
        else
            lines.push_back(valueText(c.mirror, entry(k.field)));
        lineNumber += 2;
    }
    lines.push_back(std::string("[173 END File ZW3185-Panel : ") + VersionText + "]");
    return joinLines(lines);
}

std::vector<KeyValue> parameterValues(const ParamMirror& mirror)
{
    std::vector<KeyValue> values;
    for (const FileKey& k : fileKeys()) {
        if (k.field.empty()) continue;
        const ParamEntry& e = entry(k.field);
        values.push_back({std::string(k.key), valueText(mirror, e), isText(e)});
    }
    return values;
}

std::vector<KeyDifference> parameterDifferences(const ParamMirror& file, const ParamMirror& device)
{
    std::vector<KeyDifference> differences;
    for (const FileKey& k : fileKeys()) {
        if (k.field.empty() || k.key == "LDW" || k.key == "LWT") continue;
        const ParamEntry& e = entry(k.field);
        std::string inFile = valueText(file, e), inDevice = valueText(device, e);
        if (inFile != inDevice)
            differences.push_back({messageKey(k.key), std::move(inFile), std::move(inDevice)});
    }
    return differences;
}

std::string notParameterText(std::string_view text)
{
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "the file is empty";
    // No text file holds a zero byte; images, archives and programs do.
    if (text.find('\0') != std::string_view::npos) return "the file holds binary data, not text";
    return {};
}

ParameterFileRead readParameterFile(std::string_view text, ParamMirror& mirror, std::optional<int>& savedCof)
{
    const std::vector<std::string> lines = splitLines(text);
    ParameterFileRead result;
    std::size_t next = 0;
    // Reads one line; past the end of the file there is nothing to read.
    auto readLine = [&]() -> std::optional<std::string> {
        if (next >= lines.size()) return std::nullopt;
        return lines[next++];
    };
    for (int skipped = 0; skipped < 3; ++skipped) readLine();
    result.idnLine = leadingCharacters(readLine().value_or(""), 40);

    for (const FileKey& k : fileKeys()) {
        const auto header = readLine();
        const auto value = readLine();
        if (k.key == "ADR") continue;
        // A cut file gives nothing from where it ends, even where a number stands in a header's place.
        if (!header || !value) {
            result.badKeys.push_back(messageKey(k.key));
            continue;
        }
        bool taken = false;
        if (!k.field.empty() && isText(entry(k.field))) {
            // A text goes onto the wire inside its command: a ";" in it would end that command there.
            taken = value->find(';') == std::string::npos;
            if (taken) storeText(mirror, entry(k.field), *value);
        } else if (k.key == "COF" && trimmed(*value).empty()) {
            taken = true; // written while the device's format was unknown: the device keeps its own
        } else if (const auto number = parseIntegerText(*value)) {
            if (k.key == "COF") {
                // Only a format a device has: any other would be sent, refused, and the store
                // that follows would keep the device at the program's format.
                const auto format = outputFormatOf(*number);
                if (format) savedCof = format;
                taken = format.has_value();
            } else if (k.key == "LDW" || k.key == "LWT") {
                taken = true; // checked only: a loaded file never changes the adjustment
            } else {
                taken = store(mirror, entry(k.field), *number);
            }
        }
        if (!taken) result.badKeys.push_back(messageKey(k.key));
    }
    // Line 173 closes the set; anything after it is not part of it.
    constexpr std::size_t FileLines = 173;
    for (std::size_t i = FileLines; i < lines.size(); ++i)
        result.textAfterEnd = result.textAfterEnd || lines[i].find_first_not_of(' ') != std::string::npos;
    return result;
}

} // namespace zw
