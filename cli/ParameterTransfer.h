#pragma once

#include "cli/CliSession.h"
#include "files/ParameterFile.h"

#include <optional>
#include <string>
#include <vector>

namespace zw::cli {

// Reads every parameter of the connected device; false, with a message ending in notDone, when an
// answer was missing: the mirror then holds older values for those fields, which must not pass for
// the device's own.
bool readWhole(Context& context, const std::string& notDone);

// A parameter file read whole and found sound, before any device is touched.
struct CheckedParameterFile {
    std::string text;
    ParamMirror values;     // what the file sets
    std::string serialLine; // its identification line, which names the device it came from
};

// Reads and checks the file; nothing, with a message, when it cannot be read or holds bad values:
// an automated write must not send a set that is partly the file's, partly older values.
std::optional<CheckedParameterFile> checkParameterFile(Context& context, const std::string& file);

// What writing a file into a device came to.
struct TransferOutcome {
    int status = Done;
    bool written = false; // the set went out: the device's format is to be stored with it
    // What the device reads back differently after the write; then the status is Refused.
    std::vector<KeyDifference> differences;
};

// "1 difference", "63 differences".
std::string differenceCount(std::size_t n);

// Writes the checked file into the connected device as the File menu's load does, with the
// device's own adjustment, and reads it back. A device in legal-for-trade mode, or a file that
// changes the mode, is refused unless legalForTradeOk; a device that reads back other values than
// the file's does not hold it and fails the same way.
TransferOutcome transferParameterFile(CliSession& session, const CheckedParameterFile& file,
                                      const std::string& path, bool legalForTradeOk);

} // namespace zw::cli
