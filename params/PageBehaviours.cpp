/*
 * Handlers for the parameter pages' own selection changes and for buttons that act on the device.
 * pageBehaviourHandlers hands them out by event name. Selection handlers rearrange the form
 * through the PageArrangement functions and keep the form consistent with the mirror c.par. Device
 * handlers send commands to c.link.DeviceAddress through c.com, store the own settings where they
 * change them, and read the parameters back so the pages show the device's state. enablePages
 * locks the page controls while such an exchange runs.
 */
#include "params/PageBehaviours.h"

#include "panel/Context.h"
#include "params/FormBinding.h"
#include "params/OwnSettings.h"
#include "params/PageArrangement.h"
#include "params/ParamRead.h"
#include "params/ParamWrite.h"
#include "params/ParameterExchange.h"
#include "ui/AccessLevel.h"

namespace zw {

namespace {

// Every call with false in this file is followed by a call with true before the handler returns,
// so the pages never stay locked.
void enablePages(Context& c, bool on)
{
    c.form.setEnabled("functionp", on);
    c.form.setEnabled("PageControlParameters1", on);
}

// Picks the confirmation for the new PLFT1 item index: 0 gets the legal-for-trade text, 1 the OIML
// one, and any other index the NTEP one; german picks the German text.
const char* lftQuestion(int mode, bool german)
{
    switch (mode) {
    case 0:
        return german ? "Sie möchten den Eichmodus ändern ??"
                      : "you would like to change legal for trade mode ??";
    case 1: return german ? "Sie möchten den OIML Modus ändern ??" : "you would like to change OIML mode ??";
    default: return german ? "Sie möchten den NTEP Modus ändern ??" : "you would like to change NTEP mode ??";
    }
}

} // namespace

void PSFU1Change(Context& c, std::string_view)
{
    arrangeSetpoints(c.form, c.form.itemIndex("PSFU1"), menuLanguage(c.form));
}

void LIVInputChange(Context& c, std::string_view sender)
{
    // "LIV3InputChange" comes from LIV3Input: the block is the digit.
    const int block = sender.size() > 3 ? sender[3] - '0' : 0;
    // For the sender "LIV3InputChange", sender[3] is '3', which gives block 3. A sender shorter
    // than four characters gives 0, and a non-digit gives a value outside 1..4; both are ignored.
    if (block >= 1 && block <= 4) showSetpointLevels(c.form, block);
}

void PFMD1Change(Context& c, std::string_view)
{
    // Every PFMD1 index other than 0 counts as fast settling, and the list is rebuilt from
    // scratch.
    const auto items = filterItems(c.form.itemIndex("PFMD1") != 0);
    c.form.setItems("PASF1", items);
    // The selection is taken from the mirror's parASF, not from what the list showed before the
    // rebuild.
    c.form.setItemIndex("PASF1", c.par.parASF);
}

void PFUB1Change(Context& c, std::string_view)
{
    arrangeUart2Boxes(c.form, c.form.itemIndex("PFUB1"));
}

void PFIN1Change(Context& c, std::string_view)
{
    // Only PFIN1 index 3 shows the delay field Etdl1 and its label; every other index hides them.
    const bool tilt = c.form.itemIndex("PFIN1") == 3;
    c.form.setVisible("Etdl1", tilt);
    c.form.setVisible("LTDL1", tilt);
}

void PMAL1Change(Context& c, std::string_view)
{
    // With InternalLevel 1, choosing index 2 is refused: the list goes back to the mirror's
    // parMAL, and ApplyAccessLevel is not called.
    if (c.form.itemIndex("PMAL1") > c.access.InternalLevel) {
        c.form.setItemIndex("PMAL1", c.par.parMAL);
        c.status(c.german() ? "  Änderung nicht erlaubt,  siehe File zw3185.ini (parameter [internal] )"
                            : "  change not allowed,  because of file zw3185.ini (parameter [internal] )");
        return;
    }
    ApplyAccessLevel(c);
}

void PLFT1Change(Context& c, std::string_view)
{
    // Without a link or an internal level above 0, nothing is sent, and the list keeps the
    // operator's choice.
    if (!c.link.CommActive || c.access.InternalLevel <= 0) return;
    Form& f = c.form;
    c.dialogs.setBusyCursor(true);
    const bool timerRan = c.Timer1.isActive();
    enablePages(c, false);
    const int mode = f.itemIndex("PLFT1");
    c.dialogs.setBusyCursor(false);

    // A declined question resets the list. Either way, the store, the full reread and the LFT lock
    // below still run.
    if (mode != c.par.parLFT) {
        if (!c.dialogs.question(lftQuestion(mode, c.german()), true)) {
            f.setItemIndex("PLFT1", c.par.parLFT);
        } else {
            c.dialogs.setBusyCursor(true);
            const int adr = c.link.DeviceAddress;
            const int known = c.par.parLFT;
            c.par.parLFT = mode;
            c.com.SelectAddress(adr);
            c.com.WriteCmdValue(adr, "LFT", c.par.parLFT);
            // Only the device's answer says the mode changed. A lost answer keeps the mode known
            // before: read as 0 it would unlock the adjustment of a scale in legal-for-trade mode.
            c.par.parLFT = c.com.ReadValue(adr, "LFT?").value_or(known);
            c.par.parTCR = c.com.ReadValue(adr, "TCR?").value_or(c.par.parTCR);
            // The calibration counter has run out: the device says why it refused.
            if (c.par.parTCR >= 65535) {
                c.par.parERR = c.com.ReadValue(adr, "ERR?").value_or(c.par.parERR);
                c.dialogs.information("ERR = " + std::to_string(c.par.parERR));
            }
        }
    }
    c.com.ComDelay(50);
    StoreWithOwnSettings(c, false);
    c.link.ReadTimeout = 2500;
    ReadAllParameters(c);
    f.setEnabled("ButtonWriteSetScale", true);
    // The lock is applied after the reread, so it follows the mode the device reported, not the
    // one chosen.
    ApplyLftLock(c);
    enablePages(c, true);
    if (timerRan)
        c.Timer1.start();
    else
        c.Timer1.stop();
    c.dialogs.setBusyCursor(false);
}

void B_CSNClick(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    c.dialogs.setBusyCursor(true);
    enablePages(c, false);
    c.com.WriteCmdText(c.link.DeviceAddress, "CSN");
    c.com.ComDelay(100);
    // The parameters are read back after the CSN command so the pages show the device's values
    // after it.
    ReadAllParameters(c);
    enablePages(c, true);
    c.dialogs.setBusyCursor(false);
}

void Button_write_prtClick(Context& c, std::string_view)
{
    if (!c.link.CommActive) return;
    // The mirror takes PPRT1 before the write, and the store afterwards keeps it.
    c.par.parPRT = c.form.itemIndex("PPRT1");
    c.com.WriteCmdValue(c.link.DeviceAddress, "PRT", c.par.parPRT);
    StoreWithOwnSettings(c, false);
}

void ButtonPrintClick(Context& c, std::string_view)
{
    if (c.link.CommActive) c.com.WriteCmdText(c.link.DeviceAddress, "SHC");
}

void ButtonWriteSetScaleClick(Context& c, std::string_view sender)
{
    // The lambda refuses when the last read of the current group was incomplete. TakeForm copies
    // the form into the mirror even when the link is down. Only SFU and MAL are written, followed
    // by a store and a full reread.
    exchangeParameters(c, sender, [](Context& c) {
        if (WriteRefusedAfterIncompleteRead(c)) return;
        TakeForm(c);
        if (!c.link.CommActive) return;
        const int adr = c.link.DeviceAddress;
        c.com.ComDelay(100);
        c.com.SelectAddress(adr);
        c.com.WriteCmdShort(adr, "DPW47193");
        c.com.WriteCmdShort(adr, "SPW47193");
        c.com.WriteCmdValue(adr, "SFU", c.par.parSFU);
        c.com.WriteCmdValue(adr, "MAL", c.par.parMAL);
        StoreWithOwnSettings(c, false);
        c.link.ReadTimeout = 2500;
        ReadAllParameters(c);
        c.form.setEnabled("functionp", true);
    });
}

const HandlerTable& pageBehaviourHandlers()
{
    // Built once on the first call. The four LIV entries share one handler, which takes the block
    // from its sender's name.
    static const HandlerTable table{
        {"PSFU1Change", PSFU1Change},
        {"LIV1InputChange", LIVInputChange},
        {"LIV2InputChange", LIVInputChange},
        {"LIV3InputChange", LIVInputChange},
        {"LIV4InputChange", LIVInputChange},
        {"PFMD1Change", PFMD1Change},
        {"PFUB1Change", PFUB1Change},
        {"PFIN1Change", PFIN1Change},
        {"PMAL1Change", PMAL1Change},
        {"PLFT1Change", PLFT1Change},
        {"B_CSNClick", B_CSNClick},
        {"Button_write_prtClick", Button_write_prtClick},
        {"ButtonPrintClick", ButtonPrintClick},
        {"ButtonWriteSetScaleClick", ButtonWriteSetScaleClick},
    };
    return table;
}

} // namespace zw
