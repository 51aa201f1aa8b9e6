/*
 * Backs up each device on the bus into a parameter file of its own, named after its address and
 * serial number, and writes such a folder back onto the devices. runBackup scans all 32 addresses,
 * then for each device found connects, reads the whole set and writes the file. runRestore takes
 * the folder's files whose names parse, sorts them, opens the port and, for each, checks the file,
 * its serial number and the device's before transferring. Every device gives a DeviceResult row
 * for the closing table; a stop ends the loop after the current device. The exit status is
 * Interrupted after a stop, otherwise the first failing row's status.
 */
#include "cli/BusBackup.h"

#include "cli/CliJson.h"
#include "cli/ParameterTransfer.h"
#include "files/ParameterFileMenu.h"
#include "link/Decimal.h"
#include "link/Identification.h"
#include "params/BusScan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zw::cli {

namespace {

namespace fs = std::filesystem;

// Addresses 0 to 31: the scan covers them all, and a file name with any other address is refused.
constexpr int BusSize = 32;

// One device's line of the closing table.
struct DeviceResult {
    int address = 0;
    int serialNumber = 0;
    std::string file;
    std::string result;
    // Done by default; backupDevice starts from NoDevice and restoreDevice from FileError, and
    // each sets the final status.
    int status = Done;
};

void printTable(const std::vector<DeviceResult>& rows)
{
    std::printf("%-4s %-14s %-24s %s\n", "ADR", "serial number", "file", "result");
    for (const DeviceResult& r : rows)
        std::printf("%02d   %-14s %-24s %s\n", r.address,
                    r.serialNumber ? std::to_string(r.serialNumber).c_str() : "-", r.file.c_str(),
                    r.result.c_str());
}

void printBackupJson(const std::string& dir, const std::vector<DeviceResult>& rows, int status)
{
    JsonArray devices;
    for (const DeviceResult& r : rows) {
        JsonObject device;
        device.number("address", r.address).number("serialNumber", r.serialNumber);
        // A device without a file gets a JSON null; otherwise its file name joined to the
        // directory.
        device.raw("file", r.file.empty() ? "null" : jsonString((fs::path(dir) / r.file).string()));
        devices.add(device.boolean("done", r.status == Done).text("result", r.result).str());
    }
    std::printf("%s\n", JsonObject()
                            .text("directory", dir)
                            .raw("devices", devices.str())
                            .boolean("complete", status == Done)
                            .str()
                            .c_str());
}

// A stop ends the run after the device it came at; those after it are not in the table.
void reportStop(const CliSession& session, std::size_t untried, const char* what)
{
    // untried is found minus tried: 5 devices found and 2 rows give "3 device(s) not read".
    if (session.stopped()) std::fprintf(stderr, "zw3185-cli: interrupted, %zu device(s) %s\n", untried, what);
}

// The first failure speaks for the whole run, unless it was stopped: then the devices after it were
// not even tried.
int overallStatus(const CliSession& session, const std::vector<DeviceResult>& rows)
{
    // A stop outranks every failure in the rows.
    if (session.stopped()) return Interrupted;
    for (const DeviceResult& r : rows)
        if (r.status != Done) return r.status;
    return Done;
}

// Scans every address; the addresses where a device confirmed itself, lowest first. The device
// the scan selected gets its format back unstored: its own turn comes with the others.
std::optional<std::vector<int>> scanBus(CliSession& session)
{
    Context& c = session.context();
    std::fprintf(stderr, "scanning the bus on %s\n", session.portDescription().c_str());
    c.bus.ScanTarget = ScanAllAddresses;
    BusScan(c, 0);
    // A closed port or a stop gives no list; runBackup tells the two apart by session.stopped().
    if (!c.portSettings.PortOpen || session.stopped()) return std::nullopt;
    session.releaseDevice(false);
    std::vector<int> found;
    for (int adr = 0; adr < BusSize; ++adr)
        if (c.bus.BusTable[adr] == 1) found.push_back(adr);
    return found;
}

DeviceResult backupDevice(CliSession& session, const fs::path& dir, int adr)
{
    Context& c = session.context();
    // Starts as NoDevice with no file and no serial number until the device answers.
    DeviceResult r{adr, 0, {}, {}, NoDevice};
    c.link.DeviceAddress = adr;
    if (!session.connectDevice()) {
        r.status = session.unfinishedStatus();
        r.result = session.stopped() ? "interrupted, no file written" : "no answer, no file written";
        return r;
    }
    r.serialNumber = c.idn.SerialNumber;
    // Address 3 with serial number 12345 gives "ADR03_12345.par".
    const std::string name = backupFileName(adr, r.serialNumber);
    // An incomplete set must not pass for the device's: no file, not even a partial one.
    if (!readWhole(c, "nothing written to " + name)) {
        session.releaseDevice(false);
        r.status = session.unfinishedStatus();
        r.result = session.stopped() ? "interrupted, no file written" : "read incomplete, no file written";
        return r;
    }
    // The file goes to the backup directory, with an empty headline.
    c.paths.ParFileName = fs::absolute(dir / name).string();
    c.paths.FileHeadline = "";
    const bool written = WriteParameterFile(c);
    session.releaseDevice();
    // The device is released before the write result is checked, so a failed write still frees it.
    if (!written) {
        r.status = FileError;
        r.result = "file not written";
        return r;
    }
    std::fprintf(stderr, "wrote %s\n", c.paths.ParFileName.c_str());
    r.file = name;
    r.result = "written";
    r.status = Done;
    return r;
}

DeviceResult restoreDevice(CliSession& session, const fs::path& path, BackupName name, bool legalForTradeOk)
{
    Context& c = session.context();
    // The row keeps the file's name and starts as FileError until a later step sets its status.
    DeviceResult r{name.address, name.serialNumber, path.filename().string(), {}, FileError};
    const auto checked = checkParameterFile(c, path.string());
    if (!checked) {
        r.result = "file refused, nothing written";
        return r;
    }
    // The serial number inside the file must match the one in its name before the device is even
    // contacted.
    if (serialNumberOf(checked->serialLine) != name.serialNumber) {
        std::fprintf(stderr, "zw3185-cli: %s holds the set of serial number %d, not of %d, nothing written\n",
                     path.string().c_str(), serialNumberOf(checked->serialLine), name.serialNumber);
        r.result = "file of another serial number, nothing written";
        return r;
    }
    c.link.DeviceAddress = name.address;
    if (!session.connectDevice()) {
        r.status = session.unfinishedStatus();
        r.result = session.stopped() ? "interrupted, nothing written" : "no answer, nothing written";
        return r;
    }
    // Another device at this address would get a set that was never its own.
    if (c.idn.SerialNumber != name.serialNumber) {
        std::fprintf(
            stderr,
            "zw3185-cli: the device at address %d has serial number %d, %s is of %d, nothing written\n",
            name.address, c.idn.SerialNumber, path.string().c_str(), name.serialNumber);
        session.releaseDevice(false);
        r.status = Refused;
        r.result = "device has serial number " + std::to_string(c.idn.SerialNumber) + ", nothing written";
        return r;
    }
    const TransferOutcome outcome = transferParameterFile(session, *checked, path.string(), legalForTradeOk);
    for (const KeyDifference& d : outcome.differences)
        std::printf("ADR%02d: %s: file %s, device %s\n", name.address, d.key.c_str(), d.fileValue.c_str(),
                    d.deviceValue.c_str());
    // Whether the set was written is passed on to the release.
    session.releaseDevice(outcome.written);
    r.status = outcome.status;
    const bool stopped = outcome.status == Interrupted;
    // The first case that fits wins: differences after the transfer, then a refusal after writing,
    // a plain refusal, a write cut short, a failure before writing, and only otherwise "restored";
    // a transfer that wrote and ended Interrupted reads "interrupted while writing".
    r.result = !outcome.differences.empty() ? "failed, " + differenceCount(outcome.differences.size())
               : outcome.status == Refused && outcome.written
                   ? "written, not stored: the device's own output format is unknown"
               : outcome.status == Refused ? "refused (legal-for-trade), nothing written"
               : outcome.written && outcome.status != Done
                   ? (stopped ? "interrupted while writing" : "link lost while writing")
               : outcome.status != Done
                   ? (stopped ? "interrupted, nothing written" : "read incomplete, nothing written")
                   : "restored";
    return r;
}

} // namespace

std::string backupFileName(int adr, int serialNumber)
{
    char text[48];
    // The address is padded to two digits, the serial number not: 7 and 42 give "ADR07_42.par".
    std::snprintf(text, sizeof text, "ADR%02d_%d.par", adr, serialNumber);
    return text;
}

std::optional<BackupName> parseBackupFileName(const std::string& name)
{
    constexpr std::string_view Suffix = ".par";
    // "ADR", two digits, "_" and ".par" take ten characters, so shorter names cannot hold a serial
    // number; name[5] being '_' fixes the address at two characters.
    if (name.size() < 10 || !name.starts_with("ADR") || name[5] != '_' || !name.ends_with(Suffix))
        return std::nullopt;
    const auto adr = parseDecimal(name.substr(3, 2));
    const auto serial = parseDecimal(name.substr(6, name.size() - 6 - Suffix.size()));
    if (!adr || *adr < 0 || *adr >= BusSize || !serial || *serial < 0) return std::nullopt;
    // One name for each device: the one backup writes.
    if (backupFileName(*adr, *serial) != name) return std::nullopt;
    return BackupName{*adr, *serial};
}

int runBackup(CliSession& session, const std::string& dir, OutputFormat format)
{
    std::error_code error;
    // An existing directory is no error; a file of that name is caught by the is_directory check.
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir)) {
        std::fprintf(stderr, "zw3185-cli: cannot make the directory %s: %s\n", dir.c_str(),
                     error ? error.message().c_str() : "a file of that name is there");
        return FileError;
    }
    const auto found = scanBus(session);
    // A stop ends the session with its own message; a port that did not open gives NoDevice.
    if (!found) return session.stopped() ? session.endStopped("no file written") : NoDevice;
    if (found->empty()) {
        std::fprintf(stderr, "zw3185-cli: no device found\n");
        session.finish();
        return NoDevice;
    }
    std::vector<DeviceResult> rows;
    // The stop is checked before each device, so the one in progress finishes and its row is kept.
    for (auto adr = found->begin(); adr != found->end() && !session.stopped(); ++adr)
        rows.push_back(backupDevice(session, dir, *adr));
    reportStop(session, found->size() - rows.size(), "not read");
    session.finish();
    const int status = overallStatus(session, rows);
    if (format == OutputFormat::Json)
        printBackupJson(dir, rows, status);
    else
        printTable(rows);
    return status;
}

int runRestore(CliSession& session, const std::string& dir, bool legalForTradeOk)
{
    std::error_code error;
    std::vector<std::pair<fs::path, BackupName>> files;
    // On an unreadable directory the loop runs no entries and sets error, which is checked after
    // the loop.
    for (const auto& entry : fs::directory_iterator(dir, error))
        if (const auto name = parseBackupFileName(entry.path().filename().string()))
            files.emplace_back(entry.path(), *name);
    if (error) {
        std::fprintf(stderr, "zw3185-cli: cannot read the directory %s: %s\n", dir.c_str(),
                     error.message().c_str());
        return FileError;
    }
    if (files.empty()) {
        std::fprintf(stderr, "zw3185-cli: %s holds no backup files (ADR<nn>_<serial number>.par)\n",
                     dir.c_str());
        return FileError;
    }
    // The sort follows the file names, so the two-digit addresses come in order: ADR03 before
    // ADR10.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Restore does not scan, so it opens the port itself before the first device.
    if (!session.openPort()) return NoDevice;
    std::vector<DeviceResult> rows;
    for (auto file = files.begin(); file != files.end() && !session.stopped(); ++file)
        rows.push_back(restoreDevice(session, file->first, file->second, legalForTradeOk));
    reportStop(session, files.size() - rows.size(), "not written");
    session.finish(false);
    // Restore prints only the table, whatever the output format.
    printTable(rows);
    return overallStatus(session, rows);
}

} // namespace zw::cli
