#pragma once

#include "params/ParamMirror.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

inline constexpr const char* ShutdownParameterFile = "ZW3185_Panel.par";

// What a parameter file holds besides the mirror.
struct ParameterFileContent {
    const ParamMirror& mirror;
    std::optional<int> savedCof; // none: unknown, written as an empty line
    int deviceAddress;
    std::string idnText;
    std::string path;  // the file's own path, written into its first line
    std::string stamp; // date, four blanks, time
    std::string headline;
};

// The 173 lines of a parameter file, each closed by CR LF.
std::string formatParameterFile(const ParameterFileContent& content);

// What reading a file found.
struct ParameterFileRead {
    std::string idnLine;              // line 4, at most 40 characters
    std::vector<std::string> badKeys; // keys whose value line was not taken, in file order
    bool textAfterEnd = false;        // the file goes on after line 173 (blank lines aside)
};

// Why a file's text is no parameter set at all: it is empty, or it holds binary data. Such a file
// is one error, not a bad value for each of its 84 keys. Empty when the text may be a set.
std::string notParameterText(std::string_view text);

// Takes the values of a parameter file into the mirror and savedCof, key by key in file order.
// A bad value line leaves its field unchanged and names the key in badKeys ("COF", "liv1input"
// ...). The address is never taken, LDW and LWT are checked but not taken, clock and date values
// outside their ranges, an output format outside 0 ... 4 and a text holding ";" count as bad; an
// empty output format line leaves savedCof as it is. Lines may end in CR LF or LF; a short, long or binary
// file only reports the keys it cannot give, and nothing is taken past the end of a cut file.
ParameterFileRead readParameterFile(std::string_view text, ParamMirror& mirror, std::optional<int>& savedCof);

// A key of the file whose value the device holds differently.
struct KeyDifference {
    std::string key;
    std::string fileValue;
    std::string deviceValue;
};

// A mirror field under its key in the file.
struct KeyValue {
    std::string key;
    std::string value;
    bool text = false; // a text parameter; else value is a whole number
};

// The mirror's fields as the file holds them, in file order (without COF and ADR, the device's own
// output format and address, which the mirror does not hold).
std::vector<KeyValue> parameterValues(const ParamMirror& mirror);

// The keys a transfer sets in the device (not the output format, the address and the adjustment)
// whose values differ between the two mirrors, in file order.
std::vector<KeyDifference> parameterDifferences(const ParamMirror& file, const ParamMirror& device);

} // namespace zw
