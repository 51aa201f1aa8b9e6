#include "cli/CliCommands.h"

#include "app/Handlers.h"
#include "cli/CliJson.h"
#include "cli/ParameterTransfer.h"
#include "cli/StopSignal.h"
#include "files/AlibiReader.h"
#include "files/AlibiRecords.h"
#include "files/ChosenPath.h"
#include "files/ParameterFile.h"
#include "files/ParameterFileMenu.h"
#include "files/ParameterPrintout.h"
#include "files/SaveFile.h"
#include "files/TextLines.h"
#include "measure/DataRecording.h"
#include "panel/TimeStamp.h"
#include "params/BusScan.h"
#include "params/FormBinding.h"
#include "params/NumberText.h"
#include "params/ParamRead.h"
#include "params/ParamWrite.h"
#include "service/Adjustment.h"
#include "terminal/TerminalCommand.h"
#include "ui/QtPdfFile.h"

#include <QPageLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace zw::cli {

namespace {

constexpr int SetupAdjustGroup = 5;

const char* answerName(int busEntry)
{
    return busEntry == 1 ? "ok" : busEntry == -1 ? "other" : "none";
}

void printScanJson(const Context& c, const std::string& port)
{
    JsonArray addresses;
    for (int adr = 0; adr < 32; ++adr)
        addresses.add(
            JsonObject().number("address", adr).text("answer", answerName(c.bus.BusTable[adr])).str());
    JsonObject doc;
    doc.text("port", port).raw("addresses", addresses.str());
    doc.raw("selected", c.link.CommActive ? deviceJson(c).str() : "null");
    std::printf("%s\n", doc.str().c_str());
}

// A device that sends no measured value for this long is taken for lost.
bool measuredValuesStopped(const Context& c, std::int64_t lastValueMs)
{
    return c.clock.nowMs() - lastValueMs > 3 * c.link.ReadTimeout;
}

// Waits until due, in short sleeps so that a Stop is taken at once.
void pauseUntil(Context& c, std::int64_t due)
{
    constexpr std::int64_t StopCheckMs = 100;
    for (auto now = c.clock.nowMs(); now < due && !stopSignalled(); now = c.clock.nowMs())
        c.com.ComDelay(std::min(StopCheckMs, due - now));
}

bool writePdf(const std::string& file, const std::vector<std::string>& lines)
{
    const std::string reason =
        savePdf(file, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), lines);
    if (!reason.empty()) {
        std::fprintf(stderr, "zw3185-cli: cannot write %s: %s\n", file.c_str(), reason.c_str());
        return false;
    }
    std::fprintf(stderr, "wrote %s\n", file.c_str());
    return true;
}

// A file the command writes after its device work is checked before the device is touched: a
// folder, a device or a FIFO in its place, or a folder that takes no new file, costs no connection.
bool canWrite(const std::string& file)
{
    const std::string reason = checkSaveTarget(file);
    if (reason.empty()) return true;
    std::fprintf(stderr, "zw3185-cli: cannot write %s: %s\n", file.c_str(), reason.c_str());
    return false;
}

} // namespace

int runScan(CliSession& session, bool broadcast, OutputFormat format)
{
    Context& c = session.context();
    std::fprintf(stderr, "scanning the bus on %s%s\n", session.portDescription().c_str(),
                 broadcast ? ", all devices first set to this rate" : "");
    c.bus.ScanTarget = ScanAllAddresses;
    BusScan(c, broadcast ? 1 : 0);
    if (session.stopped()) return session.endStopped("the bus was not scanned to its end");
    if (!c.portSettings.PortOpen) return NoDevice;
    if (format == OutputFormat::Json) {
        printScanJson(c, session.portDescription());
        const bool found = c.link.CommActive;
        if (!found) std::fprintf(stderr, "zw3185-cli: no device found\n");
        session.finish();
        return found ? Done : NoDevice;
    }
    for (int row = 0; row < 8; ++row) {
        std::string line;
        for (int col = 0; col < 4; ++col) {
            std::string cell = c.form.cell("BusGrid1", col, row);
            cell.resize(18, ' ');
            line += cell;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::printf("%s\n", line.c_str());
    }
    if (!c.link.CommActive) {
        std::fprintf(stderr, "zw3185-cli: no device found\n");
        session.finish();
        return NoDevice;
    }
    std::printf("selected: address %d, %s\n", c.link.DeviceAddress, c.idn.IdnText.c_str());
    session.finish();
    return Done;
}

int runIdentify(CliSession& session, OutputFormat format)
{
    if (!session.connect()) return session.unfinishedStatus();
    if (session.stopped()) return session.endStopped("");
    const Context& c = session.context();
    if (format == OutputFormat::Json)
        std::printf("%s\n", deviceJson(c).number("version", c.idn.FirmwareVersion).str().c_str());
    else
        std::printf("identification: %s\nserial number: %d\nversion: %d\n", c.idn.IdnText.c_str(),
                    c.idn.SerialNumber, c.idn.FirmwareVersion);
    const int status = session.linkStatus();
    session.finish();
    return status;
}

int runReadParams(CliSession& session, const std::string& file, const std::string& headline,
                  OutputFormat format)
{
    if (!canWrite(file)) return FileError;
    if (!session.connect()) return session.unfinishedStatus();
    Context& c = session.context();
    // A set with gaps or stale values must not replace a good file.
    if (!readWhole(c, "nothing written to " + file)) {
        session.finish();
        return session.unfinishedStatus();
    }
    c.paths.ParFileName = std::filesystem::absolute(file).string();
    c.paths.FileHeadline = headline;
    const bool written = WriteParameterFile(c);
    if (written && format == OutputFormat::Json)
        std::printf("%s\n", deviceJson(c)
                                .text("file", c.paths.ParFileName)
                                .raw("parameters", parameterSetJson(c))
                                .str()
                                .c_str());
    session.finish();
    if (!written) return FileError;
    std::fprintf(stderr, "wrote %s\n", file.c_str());
    return Done;
}

int runWriteParams(CliSession& session, const std::string& file, bool legalForTradeOk)
{
    // The file is read and checked whole before the device is touched: a damaged file costs no
    // connection, no read and no store.
    const auto checked = checkParameterFile(session.context(), file);
    if (!checked) return FileError;
    if (!session.connect()) return session.unfinishedStatus();
    const TransferOutcome outcome = transferParameterFile(session, *checked, file, legalForTradeOk);
    for (const KeyDifference& d : outcome.differences)
        std::printf("%s: file %s, device %s\n", d.key.c_str(), d.fileValue.c_str(), d.deviceValue.c_str());
    session.finish(outcome.written);
    return outcome.status;
}

int runMeasure(CliSession& session, std::optional<int> count, std::optional<int> intervalMs,
               OutputFormat format)
{
    // A stream ends with its last whole line, whenever a stop comes: that is a normal end.
    session.takeStopAsEnd();
    if (!session.connect()) return session.stopped() ? Done : NoDevice;
    Context& c = session.context();
    // The display needs the scale's setup, as after the window's scan.
    c.par.ParamGroup = SetupAdjustGroup;
    ReadIdentificationAndParameters(c);
    // As the Measure page does: the poll timer drives the exchange and the display.
    c.page.ActivePage = MeasurePage;
    c.meas.clearMinMax();
    c.meas.MeasPolling = true;
    c.Timer1.start();
    // A stream runs until Ctrl+C; then it ends after a whole line, with the device's format given back.
    const bool streaming = intervalMs.has_value();
    const int wanted = count.value_or(streaming ? std::numeric_limits<int>::max() : 1);
    const bool stamped = streaming || format != OutputFormat::Text;
    if (format == OutputFormat::Csv) std::printf("%s\n", MeasuredCsvHeader);
    int shown = 0;
    bool wasNew = false;
    std::int64_t lastValue = c.clock.nowMs();
    std::int64_t due = 0;
    while (shown < wanted && c.link.CommActive && !session.stopped()) {
        if (c.Timer1.isActive()) dispatch(c, "Timer1Timer", "Timer1");
        const bool isNew = c.meas.MeasNewValue;
        if (isNew && !wasNew) {
            const MeasuredLine line{stamped ? isoTimeStampNow() : std::string(),
                                    std::string(trimmed(c.form.text("AnzMeas1"))),
                                    std::string(trimmed(c.form.text("AnzUnit1"))), c.form.text("LStatus1")};
            std::printf("%s\n", formatMeasuredLine(line, format).c_str());
            std::fflush(stdout);
            // The beat starts with the first value, not with the connect before it.
            if (++shown == 1) due = c.clock.nowMs();
            if (streaming && shown < wanted) {
                // The next value is asked for when it is due: between values the line stays quiet.
                due += *intervalMs;
                pauseUntil(c, due);
            }
            lastValue = c.clock.nowMs();
        }
        wasNew = isNew;
        if (measuredValuesStopped(c, lastValue)) {
            std::fprintf(stderr, "zw3185-cli: the device sends no measured values\n");
            break;
        }
        c.com.ComDelay(c.Timer1.interval());
    }
    c.Timer1.stop();
    c.meas.MeasPolling = false;
    const int status = session.stopped() ? Done : shown == wanted ? session.linkStatus() : NoDevice;
    session.finish();
    return status;
}

int runSend(CliSession& session, const std::string& typed)
{
    if (!session.connect()) return session.unfinishedStatus();
    Context& c = session.context();
    // As on the Commander page: the device answers in its own output format.
    c.com.WriteOwnFormat(c.link.DeviceAddress);
    c.com.ComDelay(100);
    c.com.SelectAddress(c.link.DeviceAddress);
    if (session.stopped()) return session.endStopped("nothing sent");

    const TerminalCommand command = protectTerminalCommand(typedCommandOf(typed), terminalFormat(c.link));
    if (command.text != typedCommandOf(typed)) std::fprintf(stderr, "sent as %s\n", command.text.c_str());
    if (!c.port.WriteText(command.text + ";")) {
        std::fprintf(stderr, "zw3185-cli: write failed\n");
        session.finish();
        return NoDevice;
    }
    const auto sent = c.clock.nowMs();

    std::string line;
    bool answered = false;
    while (!answered && c.clock.nowMs() - sent <= c.link.ReadTimeout) {
        char ch;
        if (!c.port.ReadChar(ch)) {
            c.port.waitForData(c.link.ReadTimeout - (c.clock.nowMs() - sent) + 1);
            continue;
        }
        line += terminalByteText(static_cast<unsigned char>(ch), command.hex);
        answered = ch == '\n';
    }
    int status = Done;
    if (answered)
        std::printf("%s\n", line.c_str());
    else {
        std::fprintf(stderr, "no answer from ZW3185 during parameter input\n");
        status = NoDevice;
    }
    session.finish();
    return status;
}

int runRecord(CliSession& session, const std::string& file, int intervalMs, int count,
              const std::string& headline, bool overwrite)
{
    // The file the Measure page would write for that name; an earlier recording there stays unless
    // the command line says otherwise, and then nothing is touched, the device included.
    const std::string target = withDefaultExtension(file, ".dat");
    if (!canWrite(target)) return FileError;
    const std::string path = std::filesystem::absolute(target).string();
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        std::fprintf(stderr, "zw3185-cli: %s exists; give --overwrite to replace it\n", path.c_str());
        return FileError;
    }
    if (!session.connect()) return session.unfinishedStatus();
    Context& c = session.context();
    // The header carries the parameters as the window holds them after a scan: all of them.
    if (!readWhole(c, "nothing recorded")) {
        session.finish(false);
        return session.unfinishedStatus();
    }
    // The Measure page's controls, set as the operator would set them.
    Form& f = c.form;
    f.setChecked("FileRecord32", true);
    f.setText("NumberRecord32", std::to_string(count));
    f.setText("RecordTime32", std::to_string(intervalMs));
    session.dialogs().file = path;
    session.headline().text = headline;
    c.page.ActivePage = MeasurePage;
    c.meas.clearMinMax();

    // From here an interrupt is the Stop button: the file gets its closing line and the device its
    // format back.
    session.takeStopAsEnd();
    dispatch(c, "Start32Click", "Start32");
    if (!c.record.DatFileOpen) {
        session.finish(false);
        return FileError;
    }
    std::fprintf(stderr, "recording into %s\n", c.paths.DatFileName.c_str());
    int recorded = 0;
    // Records go on while the device fails, as dashes; only a silence as long as measure's ends it.
    std::int64_t lastValue = c.clock.nowMs();
    bool wasNew = false;
    bool silent = false;
    while (c.record.Recording && c.link.CommActive && !session.stopped() && !silent) {
        if (c.Timer1.isActive()) dispatch(c, "Timer1Timer", "Timer1");
        if (const int done = count - c.record.RecordsLeft; c.record.Recording && done != recorded) {
            recorded = done;
            std::fprintf(stderr, "record %d of %d\n", recorded, count);
        }
        if (c.meas.MeasNewValue && !wasNew) lastValue = c.clock.nowMs();
        wasNew = c.meas.MeasNewValue;
        silent = measuredValuesStopped(c, lastValue);
        c.com.ComDelay(c.Timer1.interval());
    }
    int status = Done;
    if (c.record.Recording) {
        if (session.stopped()) {
            std::fprintf(stderr, "stopped after %d records\n", recorded);
        } else if (silent) {
            std::fprintf(stderr,
                         "zw3185-cli: the device sends no measured values, stopped after %d records\n",
                         recorded);
            status = NoDevice;
        } else {
            status = session.linkStatus();
        }
        StartStopRecording(c);
    } else if (c.form.text("Status1") != "   File record is finished !      ") {
        status = FileError; // the file could not take the records; the message said why
    } else {
        std::fprintf(stderr, "%s\n", std::string(trimmed(c.form.text("Status1"))).c_str());
    }
    session.finish();
    return status;
}

int runPrintParams(CliSession& session, const std::string& pdf, const std::string& headline)
{
    if (!pdf.empty() && !canWrite(pdf)) return FileError;
    if (!session.connect()) return session.unfinishedStatus();
    Context& c = session.context();
    // A sheet with stale values in it would pass for the device's set.
    if (!readWhole(c, pdf.empty() ? "nothing printed" : "nothing written to " + pdf)) {
        session.finish();
        return session.unfinishedStatus();
    }
    c.paths.FileHeadline = headline;
    const auto lines = parameterPrintout(c);
    session.finish();
    if (!pdf.empty()) return writePdf(pdf, lines) ? Done : FileError;
    for (const auto& line : lines) std::printf("%s\n", line.c_str());
    return Done;
}

int runAdjust(CliSession& session, const std::string& ldw, const std::string& lwt, const std::string& cwt)
{
    if (!session.connect()) return session.unfinishedStatus();
    Context& c = session.context();
    // The write takes the whole Adjust sub-page into the mirror: every field must hold the device's.
    if (!readWhole(c, "nothing written to the device")) {
        session.finish(false);
        return session.unfinishedStatus();
    }
    if (c.par.parLFT != 0) {
        std::fprintf(stderr,
                     "zw3185-cli: the device is in legal-for-trade mode %d, its adjustment is locked\n",
                     c.par.parLFT);
        session.finish(false);
        return Refused;
    }
    Form& f = c.form;
    f.setText("ELDW", ldw);
    f.setText("ELWT", lwt);
    if (!cwt.empty()) f.setText("ECWT", cwt);
    const double wantedLdw = parseNumber(trimmed(mVvToCounts(ldw))).value_or(0);
    const double wantedLwt = parseNumber(trimmed(mVvToCounts(lwt))).value_or(0);
    std::fprintf(stderr, "writing the adjustment\n");
    WriteLDWLWT1Click(c, "WriteLDWLWT1");
    if (session.stopped())
        return session.endStopped("what the device holds of the adjustment was not checked");
    const int status = session.linkStatus();
    if (status != Done) {
        session.finish(false);
        return status;
    }
    if (!c.link.SavedCOF) { // nothing stored, the message said why
        session.finish(false);
        return Refused;
    }
    // The device holds what was asked, or it did not take it (a refusal has been told already).
    const bool taken = c.par.parLDW == wantedLdw && c.par.parLWT == wantedLwt;
    std::printf("LDW %s mV/V\nLWT %s mV/V\nCWT %s %%\n", f.text("ELDW").c_str(), f.text("ELWT").c_str(),
                f.text("ECWT").c_str());
    session.finish(taken);
    if (taken) return Done;
    std::fprintf(stderr, "zw3185-cli: the device did not take the adjustment\n");
    return Refused;
}

int runAlibi(CliSession& session, const std::string& kind, const std::string& number,
             const std::string& headline)
{
    Context& c = session.context();
    // A print reading's file is known before it: a wrong start number is the reading's own message.
    if (const auto first = printStartNumber(number); kind == "print" && first) {
        const std::string file = printRecordFileName(printRecordFileNumber(*first, PrintRecordsPerReading));
        if (!canWrite(c.paths.ProgramDir + file)) return FileError;
    }
    if (!session.connect()) return session.unfinishedStatus();
    AlibiOutcome outcome;
    if (kind == "cal") {
        c.form.setItemIndex("ComboBoxURD", std::stoi(number));
        outcome = readCalibrationSet(c);
    } else {
        c.form.setText("Eurd", number);
        session.headline().text = headline;
        outcome = readPrintRecords(c);
    }
    // A read cut short writes no file; one that got to its file is done.
    if (session.stopped() && outcome != AlibiOutcome::Written) return session.endStopped("no file written");
    for (const auto& line : c.form.items("Listurd1")) std::printf("%s\n", line.c_str());
    const int status = session.stopped() ? Done : session.linkStatus();
    session.finish();
    switch (outcome) {
    case AlibiOutcome::Written:
        std::fprintf(stderr, "wrote %s\n", c.alibi.RecordFileName.c_str());
        return status;
    case AlibiOutcome::FileNotWritten: return FileError;
    case AlibiOutcome::Absent:
        std::fprintf(stderr, "calibration set %s holds no data, no file written\n", number.c_str());
        return Done;
    case AlibiOutcome::NoAnswer: return NoDevice;
    case AlibiOutcome::WrongNumber: return Usage;
    }
    return Done;
}

} // namespace zw::cli
