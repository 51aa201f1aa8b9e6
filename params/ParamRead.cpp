#include "params/ParamRead.h"

#include "link/Decimal.h"
#include "link/DeviceConnection.h"
#include "link/Identification.h"
#include "panel/Context.h"
#include "panel/Version.h"
#include "params/Catalogue.h"
#include "params/CommandOrder.h"
#include "params/FormBinding.h"
#include "params/NumberText.h"
#include "params/ParameterExchange.h"

#include <array>

namespace zw {

namespace {

// Sub-pages whose group box the access level or the legal-for-trade lock can disable.
struct AccessNote {
    int page;
    const char* box;
    const char* note;
};

constexpr const char* AccessLevelNote = " no access,  see Parameter / Scale / Access level";
constexpr std::array<AccessNote, 8> AccessNotes = {{
    {1, "ParPrintBox1", AccessLevelNote},
    {2, "ParSetpointsBox1", AccessLevelNote},
    {3, "ParSetupBox1", AccessLevelNote},
    {4, "ParUART2Box1", AccessLevelNote},
    {5, "ParPrintSetupBox1", AccessLevelNote},
    {6, "ParInput_ButtonBox1", AccessLevelNote},
    {8, "ParSetup_AdjustBox1", " no access,  Parameter / Scale / Access level or Legal for trade mode"},
    {9, "ParAdjustBox1", " no access,  see Parameter / Scale / Access level or Legal for trade mode"},
}};

// A text answer of several integer fields ("1,0,5000,4800", "14,05"): split at the first commas, the
// last field takes the rest. A field that is no integer, or outside its range, is skipped and keeps
// the mirror's value; an answer without enough commas is skipped whole. True when every field was
// taken: a garbled field leaves an old value on the page, as a missed answer does.
bool storeFields(ParamMirror& mirror, const std::vector<const ParamEntry*>& fields, std::string_view answer)
{
    std::vector<std::string_view> parts;
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        const auto comma = answer.find(',');
        if (comma == std::string_view::npos) return false;
        parts.push_back(answer.substr(0, comma));
        answer.remove_prefix(comma + 1);
    }
    parts.push_back(answer);
    bool whole = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto value = parseDecimal(trimmed(parts[i]));
        whole = value && store(mirror, *fields[i], *value) && whole;
    }
    return whole;
}

struct StepRead {
    bool answered;  // a usable answer came; without one the mirror keeps its value
    bool emptyText; // the answer text is empty (also when none came)
};

StepRead readStep(Context& c, const ReadStep& step)
{
    const int adr = c.link.DeviceAddress;
    const auto fields = entriesOf(step.command);
    const std::string query = std::string(step.command) + "?";
    c.com.ComDelay(step.waitBeforeMs);
    if (fields.size() == 1 && !isText(*fields.front())) {
        const auto value = c.com.ReadValue(adr, query);
        if (value) store(c.par, *fields.front(), *value);
        return {value.has_value(), false};
    }
    const int failuresBefore = c.link.ReadFailures;
    const std::string answer = c.com.ReadCmdText(adr, query);
    bool answered = c.link.ReadFailures == failuresBefore;
    const bool empty = trimmed(answer).empty();
    if (answered && fields.size() == 1) storeText(c.par, *fields.front(), answer);
    // An empty answer is a switch the device does not have; a garbled one is no answer.
    if (answered && fields.size() > 1 && !empty) answered = storeFields(c.par, fields, answer);
    return {answered, empty};
}

// Notes for every group the read covered that it was read, and whether it was whole.
void noteMissedQuery(ParamMirror& p, int group, const std::string& missed)
{
    for (std::size_t g = 1; g < p.MissedQuery.size(); ++g)
        if (group == 0 || static_cast<int>(g) == group) {
            p.MissedQuery[g] = missed;
            p.GroupRead[g] = true;
        }
}

void waitForBus(Context& c)
{
    c.com.ComDelay((c.par.parICR + 2) * 150);
}

void enterAdjustSubPage(Context& c)
{
    c.meas.MeasPolling = true;
    c.meas.ParameterPageActive = true;
    c.page.LastParamPage = AdjustSubPage;
    c.Timer1.stop();
    waitForBus(c);
    // While the page is shown the device uses the calibration place's acceleration.
    c.page.SavedACU = c.par.parACU;
    c.com.WriteCmdValue(c.link.DeviceAddress, "ACU", c.par.parACA);
    c.par.parACU = c.par.parACA;
    // A value from an earlier visit says nothing about the load on the scale now.
    c.meas.InternalValueValid = false;
    c.Timer1.start();
    c.meas.AdjustViewActive = true;
}

void leaveForPage(Context& c, int page)
{
    c.meas.MeasPolling = false;
    c.Timer1.stop();
    c.meas.ParameterPageActive = false;
    if (c.page.LastParamPage != AdjustSubPage) return;
    waitForBus(c);
    c.com.WriteCmdValue(c.link.DeviceAddress, "ACU", c.page.SavedACU);
    c.com.WriteOwnFormat(c.link.DeviceAddress);
    c.par.parACU = c.page.SavedACU;
    c.page.LastParamPage = page;
}

} // namespace

void All_Read_ZWParameter(Context& c, std::string_view sender)
{
    exchangeParameters(c, sender, ReadIdentificationAndParameters);
}

void ReadIdentificationAndParameters(Context& c)
{
    if (!c.link.CommActive) {
        c.dialogs.setBusyCursor(false);
        c.form.setText("LIDN0", "IDN :");
        return;
    }
    c.form.setEnabled("functionp", false);
    c.status(" reading parameters from  ZW ");
    c.com.SelectAddress(c.link.DeviceAddress);
    c.com.ComDelay(10);
    // Without the identification the version is unknown, and the form would cap selections.
    std::string missed;
    if (c.com.ReadIdn(c.link.DeviceAddress) == 1) {
        if (auto version = idnVersionOf(c.idn.IdnText)) c.idn.IdnVersion = *version;
        c.idn.SerialNumber = serialNumberOf(c.idn.IdnText);
    } else {
        c.idn.IdnVersion = 0;
        c.idn.FirmwareVersion = 0;
        c.idn.IdnText = NoIdentification;
        c.idn.SerialNumber = 0;
        missed = "IDN?";
    }
    c.status(VersionText);
    const std::string missedInGroup = ReadParameterGroup(c);
    if (missed.empty()) missed = missedInGroup;
    noteMissedQuery(c.par, c.par.ParamGroup, missed);
    ShowMirror(c);
    c.form.setEnabled("functionp", true);
    // An unknown own output format stays news until the operator has chosen one.
    const std::string whole = c.link.SavedCOF ? " " : UnknownFormatNote;
    c.status(missed.empty() ? whole : " read incomplete, no answer to " + missed);
}

void ReadAllParameters(Context& c)
{
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
}

std::string ReadParameterGroup(Context& c)
{
    if (!c.link.CommActive) return {};
    c.status("reading parameters from ZW");
    const int group = c.par.ParamGroup;
    bool skippingRun = false;
    std::string missed;
    for (const ReadStep& step : readOrder()) {
        if (step.group != 0 && group != 0 && step.group != group) continue;
        if (!step.emptyEndsRun) skippingRun = false;
        if (skippingRun) continue;
        const StepRead read = readStep(c, step);
        if (!read.answered && missed.empty()) missed = std::string(step.command) + "?";
        if (read.emptyText && step.emptyEndsRun) skippingRun = true;
    }
    c.status("");
    return missed;
}

std::string missedQueryOf(const ParamMirror& p, int group)
{
    for (std::size_t g = 1; g < p.MissedQuery.size(); ++g)
        if ((group == 0 || static_cast<int>(g) == group) && !p.MissedQuery[g].empty())
            return p.MissedQuery[g];
    return {};
}

bool wholeSetRead(const ParamMirror& p)
{
    for (std::size_t g = 1; g < p.GroupRead.size(); ++g)
        if (!p.GroupRead[g] || !p.MissedQuery[g].empty()) return false;
    return true;
}

void PageControlParameters1Change(Context& c, std::string_view)
{
    Form& f = c.form;
    const int page = f.itemIndex("PageControlParameters1");
    if (page == AdjustSubPage && c.link.CommActive)
        enterAdjustSubPage(c);
    else
        leaveForPage(c, page);

    ShowMirror(c);
    c.status("");
    f.setEnabled("SZA1", true);
    f.setEnabled("SFA1", false);
    f.setEnabled("LDW1", c.par.parLFT == 0);
    f.setEnabled("LWT1", false);
    c.par.ParamGroup = 0;
    for (const AccessNote& note : AccessNotes)
        if (note.page == page && !f.enabled(note.box)) c.status(note.note);
}

} // namespace zw
