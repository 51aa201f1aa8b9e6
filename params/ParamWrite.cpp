/*
 * Sends the mirror's parameters to the device in writeOrder, filtered by page group and by gates
 * that depend on the legal-for-trade mode, access level and pending adjustment. A page write runs
 * All_write_ZWParameter → writeReadGroup → writeAndReadBack: the form is taken into the mirror,
 * the address is selected, two short commands go out, then WriteParameterGroup sends the group and
 * ReadIdentificationAndParameters reads it back. WriteLoadedSet writes every group with
 * AdjustPending forced on and reports the commands the device's mode kept back. WriteDefaultSet
 * sends the catalogue defaults plus the PC's time and date, without reading back.
 */
#include "params/ParamWrite.h"

#include "panel/Context.h"
#include "params/Catalogue.h"
#include "params/CommandOrder.h"
#include "params/FormBinding.h"
#include "params/OwnSettings.h"
#include "params/ParamRead.h"
#include "params/ParameterExchange.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace zw {

namespace {

// With gateOpen, factory values need an internal level of 4 or more.
constexpr int FactoryLevel = 3; // above it, a loaded file also carries the factory characteristic

// deviceLft is the legal-for-trade mode the device is in while the set goes out: the page's own
// LFT for a page write, the device's mode before a loaded set switches it.
bool gateOpen(const Context& c, WriteGate gate, int deviceLft)
{
    // NotNtep and TiltInput look at the mirror; only Industrial and the two adjustment gates
    // follow deviceLft.
    const ParamMirror& p = c.par;
    const bool industrial = deviceLft == 0;
    switch (gate) {
    case WriteGate::Always: return true;
    case WriteGate::Industrial: return industrial;
    case WriteGate::NotNtep: return p.parLFT == 0 || p.parLFT == 1;
    case WriteGate::AdjustValues: return industrial && p.AdjustPending && c.access.InternalLevel > 0;
    case WriteGate::FactoryValues:
        return industrial && p.AdjustPending && c.access.InternalLevel > FactoryLevel;
    case WriteGate::TiltInput: return p.parFIN1 == 3;
    }
    return false;
}

// Sends one command of the catalogue with the mirror's values, or with the default set's.
void sendParameter(Context& c, std::string_view command, bool defaults)
{
    const auto fields = entriesOf(command);
    const ParamEntry& first = *fields.front();
    // With defaults, an entry without defaultValue throws std::bad_optional_access.
    auto value = [&](const ParamEntry& e) { return defaults ? e.defaultValue.value() : valueOf(c.par, e); };
    const int adr = c.link.DeviceAddress;
    switch (first.form) {
    case WriteForm::Value: {
        std::string mnemonic(first.prefix);
        // Every field but the last goes into the mnemonic with a comma. For prefix X and fields 1,
        // 0, 5000, the mnemonic is "X1,0," and the value 5000.
        for (std::size_t i = 0; i + 1 < fields.size(); ++i)
            mnemonic += std::to_string(value(*fields[i])) + ",";
        c.com.WriteCmdValue(adr, mnemonic, value(*fields.back()));
        return;
    }
    case WriteForm::Text:
        // Only the first field is sent, right after the prefix.
        c.com.WriteCmdText(adr, std::string(first.prefix) + std::to_string(value(first)));
        return;
    case WriteForm::Quoted:
        c.com.WriteCmdText(adr,
                           std::string(first.prefix) + '"' + (defaults ? "" : textOf(c.par, first)) + '"');
        return;
    case WriteForm::None: break;
    }
    // A write step whose entry has form None ends here with logic_error.
    throw std::logic_error("parameter " + std::string(command) + " is not written");
}

void writeReadGroup(Context& c)
{
    // A refusal leaves a status note; nothing is sent.
    if (!WriteRefusedAfterIncompleteRead(c)) WriteAndReadBack(c);
}

std::string twoDigits(int value)
{
    char text[16];
    // %02d pads to two digits: 5 gives "05"; values of 100 or more keep all their digits.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The legal-for-trade gates follow deviceLft, the device's mode while the set goes out (nothing:
// the mirror's LFT, as the pages hold it).
void writeAndReadBack(Context& c, std::optional<int> deviceLft)
{
    // The form goes into the mirror even when the link is down.
    TakeForm(c);
    if (!c.link.CommActive) {
        c.dialogs.setBusyCursor(false);
        c.form.setText("LIDN0", "IDN :");
        return;
    }
    c.form.setEnabled("functionp", false);
    c.dialogs.setBusyCursor(true);
    c.com.ComDelay(100);
    const int adr = c.link.DeviceAddress;
    c.com.SelectAddress(adr);
    c.com.WriteCmdShort(adr, "DPW47193");
    c.com.WriteCmdShort(adr, "SPW47193");
    // A page write gates by the mirror's LFT; WriteLoadedSet passes the device's mode.
    WriteParameterGroup(c, deviceLft.value_or(c.par.parLFT));
    c.link.ReadTimeout = 2500;
    // The read covers the same ParamGroup, so the pages show what the device accepted.
    ReadIdentificationAndParameters(c);
    c.form.setEnabled("functionp", true);
}

} // namespace

bool WriteRefusedAfterIncompleteRead(Context& c)
{
    // Without a link the answer is false, and writeAndReadBack handles the missing link itself.
    if (!c.link.CommActive) return false;
    const std::string missed = missedQueryOf(c.par, c.par.ParamGroup);
    if (missed.empty()) return false;
    c.status(" not written: no answer to " + missed + " at the last read, read again");
    return true;
}

void All_write_ZWParameter(Context& c, std::string_view sender)
{
    exchangeParameters(c, sender, writeReadGroup);
}

void WriteAndReadBack(Context& c)
{
    writeAndReadBack(c, std::nullopt);
}

void WriteLoadedSet(Context& c, int deviceLft)
{
    const std::uint8_t group = c.par.ParamGroup;
    c.par.ParamGroup = 0;
    c.par.AdjustPending = true;
    std::string skipped;
    for (const WriteStep& step : writeOrder())
        if (!gateOpen(c, step.gate, deviceLft) && gateOpen(c, step.gate, 0))
            skipped += (skipped.empty() ? "" : ", ") + std::string(step.command);
    writeAndReadBack(c, deviceLft);
    c.par.AdjustPending = false;
    c.par.ParamGroup = group;
    if (skipped.empty() || !c.link.CommActive) return;
    const std::string text = " legal for trade mode, not written: " + skipped;
    c.status(text);
    c.dialogs.information(text);
}

void WriteParameterGroup(Context& c, int deviceLft)
{
    if (!c.link.CommActive) return;
    c.status("writing parameters into ZW");
    const int group = c.par.ParamGroup;
    bool acuWritten = false;
    for (const WriteStep& step : writeOrder()) {
        // Steps of group 0 go out with every write, and a mirror group of 0 writes all steps.
        if ((step.group == 0 || group == 0 || step.group == group) && gateOpen(c, step.gate, deviceLft)) {
            sendParameter(c, step.command, false);
            acuWritten = acuWritten || step.command == "ACU";
        }
    }
    // Only a write to an industrial device clears the pending adjustment.
    if (deviceLft == 0) c.par.AdjustPending = false;
    StoreWithOwnSettings(c, acuWritten);
    c.status("");
}

PcClock localPcClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the corrections.
    return {local.tm_hour, local.tm_min, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

void WriteDefaultSet(Context& c)
{
    WriteDefaultSet(c, localPcClock());
}

void WriteDefaultSet(Context& c, const PcClock& now)
{
    if (!c.link.CommActive) return;
    c.status("writing default parameters into ZW");
    const int adr = c.link.DeviceAddress;
    for (const DefaultStep& step : defaultSet()) {
        switch (step.kind) {
        case DefaultKind::Parameter: sendParameter(c, step.command, true); break;
        case DefaultKind::Plain: c.com.WriteCmdText(adr, step.command); break;
        case DefaultKind::PcTime:
            c.com.WriteCmdText(adr,
                               std::string(step.command) + twoDigits(now.hour) + "," + twoDigits(now.minute));
            break;
        case DefaultKind::PcDate:
            c.com.WriteCmdText(adr, std::string(step.command) + twoDigits(now.day) + "," +
                                        twoDigits(now.month) + "," + twoDigits(now.year % 100));
            break;
        }
    }
    c.status("");
}

} // namespace zw
