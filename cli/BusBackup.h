#pragma once

#include "cli/CliSession.h"
#include "cli/MeasuredLine.h"

#include <optional>
#include <string>

namespace zw::cli {

// The parameter file of the device at adr with that serial number: "ADR07_12345.par".
std::string backupFileName(int adr, int serialNumber);

// Address and serial number of a backup file name; nothing for any other name.
struct BackupName {
    int address;
    int serialNumber;
};
std::optional<BackupName> parseBackupFileName(const std::string& name);

// Scans the bus, reads every device found and writes its parameter file into dir, then prints a
// table of the devices. A device that fails is left with a message and the next one is read.
int runBackup(CliSession& session, const std::string& dir, OutputFormat format);

// Writes each backup file of dir into the device at its address, if that device has its serial
// number, reads back and lists the differences; then prints a table of the devices.
int runRestore(CliSession& session, const std::string& dir, bool legalForTradeOk);

} // namespace zw::cli
