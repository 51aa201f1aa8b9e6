#include "cli/CliCommands.h"

#include "app/Handlers.h"
#include "files/AlibiReader.h"
#include "files/ParameterFile.h"
#include "files/ParameterFileMenu.h"
#include "files/ParameterPrintout.h"
#include "files/TextLines.h"
#include "measure/DataRecording.h"
#include "params/BusScan.h"
#include "params/FormBinding.h"
#include "params/NumberText.h"
#include "params/ParamRead.h"
#include "params/ParamWrite.h"
#include "service/Adjustment.h"
#include "terminal/TerminalCommand.h"
#include "ui/QtPdfFile.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

namespace zw::cli {

namespace {

constexpr int SetupAdjustGroup = 5;

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int)
{
    stopRequested = 1;
}

// Reads every parameter; false, with a message saying what is not done, when an answer was
// missing: the mirror then holds older values for those fields, which must not pass for the
// device's own.
bool readWhole(Context& c, const std::string& notDone)
{
    std::fprintf(stderr, "reading the parameters\n");
    c.link.ReadFailures = 0;
    ReadAllParameters(c);
    if (c.link.CommActive && c.link.ReadFailures == 0) return true;
    const std::string missed = missedQueryOf(c.par, 0);
    std::fprintf(stderr, "zw3185-cli: the read was incomplete (%s), %s\n",
                 missed.empty() ? "the link to the device was lost" : ("no answer to " + missed).c_str(),
                 notDone.c_str());
    return false;
}

bool writePdf(const std::string& file, const std::vector<std::string>& lines)
{
    QtPdfFile pdf(file, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    bool done = pdf.begin();
    if (done) {
        for (const auto& line : lines) pdf.line(line);
        done = pdf.end();
    }
    if (done)
        std::fprintf(stderr, "wrote %s\n", file.c_str());
    else
        std::fprintf(stderr, "zw3185-cli: cannot write %s\n", file.c_str());
    return done;
}

} // namespace

int runScan(CliSession& session, bool broadcast)
{
    Context& c = session.context();
    std::fprintf(stderr, "scanning the bus on %s%s\n", session.portDescription().c_str(),
                 broadcast ? ", all devices first set to this rate" : "");
    c.bus.ScanTarget = ScanAllAddresses;
    BusScan(c, broadcast ? 1 : 0);
    if (!c.portSettings.PortOpen) return NoDevice;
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

int runIdentify(CliSession& session)
{
    if (!session.connect()) return NoDevice;
    const Context& c = session.context();
    std::printf("identification: %s\nserial number: %d\nversion: %d\n", c.idn.IdnText.c_str(),
                c.idn.SerialNumber, c.idn.FirmwareVersion);
    const int status = session.linkStatus();
    session.finish();
    return status;
}

int runReadParams(CliSession& session, const std::string& file, const std::string& headline)
{
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // A set with gaps or stale values must not replace a good file.
    if (!readWhole(c, "nothing written to " + file)) {
        session.finish();
        return NoDevice;
    }
    c.paths.ParFileName = std::filesystem::absolute(file).string();
    c.paths.FileHeadline = headline;
    const bool written = WriteParameterFile(c);
    session.finish();
    if (!written) return FileError;
    std::fprintf(stderr, "wrote %s\n", file.c_str());
    return Done;
}

int runWriteParams(CliSession& session, const std::string& file, bool legalForTradeOk)
{
    Context& c = session.context();
    // The file is read and checked whole before the device is touched: a damaged file costs no
    // connection, no read and no store.
    const FileText read = readFileText(file);
    if (!read.text) {
        std::fprintf(stderr, "zw3185-cli: cannot read %s: %s\n", file.c_str(), read.error.c_str());
        return FileError;
    }
    ParamMirror inFile;
    int cof = 0;
    const ParameterFileRead check = readParameterFile(*read.text, inFile, cof);
    for (const auto& key : check.badKeys) c.dialogs.information("Error reading File *.par (" + key + ")");
    if (!check.badKeys.empty()) {
        // An automated restore must not write a set that is partly the file's, partly older values.
        std::fprintf(stderr, "zw3185-cli: %s has bad values, nothing written\n", file.c_str());
        return FileError;
    }
    if (check.textAfterEnd) std::fprintf(stderr, "zw3185-cli: %s:%s\n", file.c_str(), TextAfterEndNote);

    if (!session.connect()) return NoDevice;
    // A file never carries the adjustment: the transfer writes back the device's own values, which
    // must all have been read.
    if (!readWhole(c, "nothing written to the device")) {
        session.finish(false);
        return NoDevice;
    }
    // Legal-for-trade mode is a legal state of the scale: a file takes the device neither into it
    // nor out of it, nor from one mode to another, unless the operator says so.
    const int deviceLft = c.par.parLFT;
    if (deviceLft != 0 || inFile.parLFT != deviceLft) {
        session.dialogs().answerYes = legalForTradeOk;
        if (!c.dialogs.question("Legal for trade mode is active. Should the parameters be overwritten ?",
                                true)) {
            std::fprintf(stderr,
                         "zw3185-cli: the device is in legal-for-trade mode %d, the file sets %d; give "
                         "--legal-for-trade-ok to write it\n",
                         deviceLft, inFile.parLFT);
            session.finish(false);
            return Refused;
        }
    }
    c.paths.ParFileName = std::filesystem::absolute(file).string();
    TakeParameterFile(c, *read.text);
    // What the file asks for, to compare with what the device takes.
    const ParamMirror wanted = c.par;
    std::fprintf(stderr, "writing the parameters\n");
    WriteLoadedSet(c, deviceLft);
    const int status = session.linkStatus();
    if (status == Done) {
        for (const KeyDifference& d : parameterDifferences(wanted, c.par))
            std::printf("%s: file %s, device %s\n", d.key.c_str(), d.fileValue.c_str(),
                        d.deviceValue.c_str());
    }
    session.finish();
    return status;
}

int runMeasure(CliSession& session, int count)
{
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // The display needs the scale's setup, as after the window's scan.
    c.par.ParamGroup = SetupAdjustGroup;
    ReadIdentificationAndParameters(c);
    // As the Measure page does: the poll timer drives the exchange and the display.
    c.page.ActivePage = MeasurePage;
    c.meas.clearMinMax();
    c.meas.MeasPolling = true;
    c.Timer1.start();
    int shown = 0;
    bool wasNew = false;
    std::int64_t lastValue = c.clock.nowMs();
    while (shown < count && c.link.CommActive) {
        if (c.Timer1.isActive()) dispatch(c, "Timer1Timer", "Timer1");
        const bool isNew = c.meas.MeasNewValue;
        if (isNew && !wasNew) {
            const std::string value(trimmed(c.form.text("AnzMeas1"))), unit(trimmed(c.form.text("AnzUnit1")));
            std::printf("%s %s %s\n", value.c_str(), unit.c_str(), c.form.text("LStatus1").c_str());
            std::fflush(stdout);
            ++shown;
            lastValue = c.clock.nowMs();
        }
        wasNew = isNew;
        if (c.clock.nowMs() - lastValue > 3 * c.link.ReadTimeout) {
            std::fprintf(stderr, "zw3185-cli: the device sends no measured values\n");
            break;
        }
        c.com.ComDelay(c.Timer1.interval());
    }
    c.Timer1.stop();
    c.meas.MeasPolling = false;
    const int status = shown == count ? session.linkStatus() : NoDevice;
    session.finish();
    return status;
}

int runSend(CliSession& session, const std::string& typed)
{
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // As on the Commander page: the device answers in its own output format.
    c.com.WriteOwnFormat(c.link.DeviceAddress);
    c.com.ComDelay(100);
    c.com.SelectAddress(c.link.DeviceAddress);

    const TerminalCommand command = protectTerminalCommand(typedCommandOf(typed), c.link.SavedCOF);
    if (command.text != typedCommandOf(typed)) std::fprintf(stderr, "sent as %s\n", command.text.c_str());
    c.port.WriteText(command.text + ";");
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
              const std::string& headline)
{
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // The header carries the parameters as the window holds them after a scan: all of them.
    if (!readWhole(c, "nothing recorded")) {
        session.finish(false);
        return NoDevice;
    }
    // The Measure page's controls, set as the operator would set them.
    Form& f = c.form;
    f.setChecked("FileRecord32", true);
    f.setText("NumberRecord32", std::to_string(count));
    f.setText("RecordTime32", std::to_string(intervalMs));
    session.dialogs().file = std::filesystem::absolute(file).string();
    session.headline().text = headline;
    c.page.ActivePage = MeasurePage;
    c.meas.clearMinMax();

    // From here an interrupt is the Stop button: the file gets its closing line and the device its
    // format back.
    stopRequested = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    dispatch(c, "Start32Click", "Start32");
    if (!c.record.DatFileOpen) {
        session.finish(false);
        return FileError;
    }
    std::fprintf(stderr, "recording into %s\n", c.paths.DatFileName.c_str());
    int recorded = 0;
    while (c.record.Recording && c.link.CommActive && !stopRequested) {
        if (c.Timer1.isActive()) dispatch(c, "Timer1Timer", "Timer1");
        if (const int done = count - c.record.RecordsLeft; c.record.Recording && done != recorded) {
            recorded = done;
            std::fprintf(stderr, "record %d of %d\n", recorded, count);
        }
        c.com.ComDelay(c.Timer1.interval());
    }
    int status = Done;
    if (c.record.Recording) {
        if (stopRequested) std::fprintf(stderr, "stopped after %d records\n", recorded);
        status = session.linkStatus();
        StartStopRecording(c);
    } else if (c.form.text("Status1") != "   File record is finished !      ") {
        status = FileError; // the file could not take the records; the message said why
    } else {
        std::fprintf(stderr, "%s\n", std::string(trimmed(c.form.text("Status1"))).c_str());
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    session.finish();
    return status;
}

int runPrintParams(CliSession& session, const std::string& pdf, const std::string& headline)
{
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // A sheet with stale values in it would pass for the device's set.
    if (!readWhole(c, pdf.empty() ? "nothing printed" : "nothing written to " + pdf)) {
        session.finish();
        return NoDevice;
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
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    // The write takes the whole Adjust sub-page into the mirror: every field must hold the device's.
    if (!readWhole(c, "nothing written to the device")) {
        session.finish(false);
        return NoDevice;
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
    const int status = session.linkStatus();
    if (status != Done) {
        session.finish(false);
        return status;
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
    if (!session.connect()) return NoDevice;
    Context& c = session.context();
    AlibiOutcome outcome;
    if (kind == "cal") {
        c.form.setItemIndex("ComboBoxURD", std::stoi(number));
        outcome = readCalibrationSet(c);
    } else {
        c.form.setText("Eurd", number);
        session.headline().text = headline;
        outcome = readPrintRecords(c);
    }
    for (const auto& line : c.form.items("Listurd1")) std::printf("%s\n", line.c_str());
    const int status = session.linkStatus();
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
