#include "cli/ParameterTransfer.h"

#include "cli/StopSignal.h"
#include "files/ParameterFileMenu.h"
#include "files/TextLines.h"
#include "params/ParamRead.h"
#include "params/ParamWrite.h"

#include <cstdio>
#include <filesystem>

namespace zw::cli {

std::string differenceCount(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " difference" : " differences");
}

bool readWhole(Context& c, const std::string& notDone)
{
    std::fprintf(stderr, "reading the parameters\n");
    c.link.ReadFailures = 0;
    ReadAllParameters(c);
    // Whatever was read, a stop means the set goes nowhere: the command was to end.
    if (stopSignalled()) {
        std::fprintf(stderr, "zw3185-cli: interrupted, %s\n", notDone.c_str());
        return false;
    }
    if (c.link.CommActive && c.link.ReadFailures == 0) return true;
    const std::string missed = missedQueryOf(c.par, 0);
    std::fprintf(stderr, "zw3185-cli: the read was incomplete (%s), %s\n",
                 missed.empty() ? "the link to the device was lost" : ("no answer to " + missed).c_str(),
                 notDone.c_str());
    return false;
}

std::optional<CheckedParameterFile> checkParameterFile(Context& c, const std::string& file)
{
    FileText read = readFileText(file);
    if (!read.text) {
        std::fprintf(stderr, "zw3185-cli: cannot read %s: %s\n", file.c_str(), read.error.c_str());
        return std::nullopt;
    }
    if (const std::string reason = notParameterText(*read.text); !reason.empty()) {
        std::fprintf(stderr, "zw3185-cli: %s: %s, nothing written\n", file.c_str(), reason.c_str());
        return std::nullopt;
    }
    CheckedParameterFile checked{std::move(*read.text), {}, {}};
    std::optional<int> cof;
    const ParameterFileRead check = readParameterFile(checked.text, checked.values, cof);
    for (const auto& key : check.badKeys) c.dialogs.information("Error reading File *.par (" + key + ")");
    if (!check.badKeys.empty()) {
        std::fprintf(stderr, "zw3185-cli: %s has bad values, nothing written\n", file.c_str());
        return std::nullopt;
    }
    if (check.textAfterEnd) std::fprintf(stderr, "zw3185-cli: %s:%s\n", file.c_str(), TextAfterEndNote);
    checked.serialLine = check.idnLine;
    return checked;
}

TransferOutcome transferParameterFile(CliSession& session, const CheckedParameterFile& file,
                                      const std::string& path, bool legalForTradeOk)
{
    Context& c = session.context();
    // A file never carries the adjustment: the transfer writes back the device's own values, which
    // must all have been read.
    if (!readWhole(c, "nothing written to the device")) return {session.unfinishedStatus(), false, {}};
    // Legal-for-trade mode is a legal state of the scale: a file takes the device neither into it
    // nor out of it, nor from one mode to another, unless the operator says so.
    const int deviceLft = c.par.parLFT;
    if (deviceLft != 0 || file.values.parLFT != deviceLft) {
        session.dialogs().answerYes = legalForTradeOk;
        if (!c.dialogs.question("Legal for trade mode is active. Should the parameters be overwritten ?",
                                true)) {
            std::fprintf(stderr,
                         "zw3185-cli: the device is in legal-for-trade mode %d, the file sets %d; give "
                         "--legal-for-trade-ok to write it\n",
                         deviceLft, file.values.parLFT);
            return {Refused, false, {}};
        }
    }
    c.paths.ParFileName = std::filesystem::absolute(path).string();
    TakeParameterFile(c, file.text);
    // What the file asks for, to compare with what the device takes.
    const ParamMirror wanted = c.par;
    std::fprintf(stderr, "writing the parameters\n");
    WriteLoadedSet(c, deviceLft);
    if (session.stopped()) {
        std::fprintf(stderr,
                     "zw3185-cli: interrupted while writing %s, what the device holds of it was not "
                     "checked\n",
                     path.c_str());
        return {Interrupted, true, {}};
    }
    TransferOutcome outcome{session.linkStatus(), true, {}};
    if (outcome.status != Done) return outcome;
    // Neither the device nor the file named the device's own output format: nothing was stored (the
    // message said so), and what the device holds now is gone at its next power-up.
    if (!c.link.SavedCOF) return {Refused, true, {}};
    outcome.differences = parameterDifferences(wanted, c.par);
    // What the device reads back differently it did not take: it does not hold the file.
    if (!outcome.differences.empty()) {
        std::fprintf(stderr, "zw3185-cli: the device does not hold %s, it reads back %s\n", path.c_str(),
                     differenceCount(outcome.differences.size()).c_str());
        outcome.status = Refused;
    }
    return outcome;
}

} // namespace zw::cli
