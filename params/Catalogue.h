#pragma once

#include "params/ParamMirror.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zw {

// Where a parameter lives in the mirror. The member's type is the parameter's kind: int fields hold
// the device value, double fields hold bridge values in counts, byte fields are clock and date parts
// with a closed range, string fields are the printer strings.
using MirrorField = std::variant<int ParamMirror::*, double ParamMirror::*, std::uint8_t ParamMirror::*,
                                 std::string ParamMirror::*>;

// How a parameter goes to the device.
enum class WriteForm {
    None,   // read only
    Value,  // WriteCmdValue: prefix, the other fields of the command each followed by ",", the last as value
    Text,   // WriteCmdText: prefix and the decimal value ("FIN1,2", "TDL5")
    Quoted, // WriteCmdText: prefix and the text between double quotes ("PST0,\"text\"")
};

// Values a field takes; anything else becomes `otherwise`, or is not stored when that is empty.
struct Accepted {
    std::int64_t min;
    std::int64_t max;
    std::optional<std::int64_t> otherwise;
};

// One mirror field of a device parameter. Commands with several fields (LIV1 with input, output, ON and
// OFF level; TME with hour and minute; TDT with day, month and year) have one entry per field, in the
// order the device lists them in its answer and in the write.
struct ParamEntry {
    std::string_view name; // the mirror field without "par": "NOV", "LIV1On", "TMEHour"
    MirrorField field;
    std::string_view command; // the mnemonic it is queried and written under: "NOV", "LIV1", "TME"
    WriteForm form;
    std::string_view prefix;  // what a write starts with: "NOV", "LIN1,", "LIV1,", "TME", "PST0,"
    int group;                // page group 1..9; 0: read with every group
    std::string_view control; // the control that shows it
    std::optional<Accepted> accepted = {};
    std::optional<int> capBelow73 = {};            // largest selection of devices before version 73
    std::optional<std::int64_t> defaultValue = {}; // the default set's value; printer strings are sent empty
};

// Every parameter field, grouped by page.
const std::vector<ParamEntry>& catalogue();
// The entry of a field name; throws std::logic_error for a name the catalogue does not hold.
const ParamEntry& entry(std::string_view name);
// The fields of one command, in the device's order.
std::vector<const ParamEntry*> entriesOf(std::string_view command);

bool isText(const ParamEntry& e);
// The field as an integer; bridge values truncated toward zero. 0 for text fields.
std::int64_t valueOf(const ParamMirror& mirror, const ParamEntry& e);
// Stores a device value or an accepted form value. Byte fields take only values within their
// range; returns whether the value was stored.
bool store(ParamMirror& mirror, const ParamEntry& e, std::int64_t value);
const std::string& textOf(const ParamMirror& mirror, const ParamEntry& e);
void storeText(ParamMirror& mirror, const ParamEntry& e, std::string text);

// What the mirror takes for a value entered on the form: the value itself, its replacement, or
// nothing (keep the mirror). Applies the selection limit of devices before version 73.
std::optional<std::int64_t> acceptedValue(const ParamEntry& e, std::int64_t value, int idnVersion);

// The page groups and their buttons.
struct PageGroup {
    int group;
    std::string_view readButton;
    std::string_view writeButton; // empty: the page is read only
};
const std::vector<PageGroup>& pageGroups();
// The group of a Read or Write button by its name; 0 (all groups) for any other button.
int groupOfButton(std::string_view button);

} // namespace zw
