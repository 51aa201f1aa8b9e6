#include "service/MemoryClear.h"

#include "panel/Context.h"
#include "params/ParamRead.h"
#include "service/ServiceFunctions.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zw {

namespace {

constexpr std::int64_t StepMs = 1000;
constexpr std::int64_t FinishedNoteMs = 15000;
constexpr std::array<const char*, 4> Menus{"file1", "Print1", "Option1", "Help1"};

// An Exit or a parameter file load during the clear would talk to a device that does not answer.
// Each menu gets its own state back afterwards: some are off for reasons of their own.
class MenusLocked {
public:
    explicit MenusLocked(Form& form) : form_(form)
    {
        for (std::size_t i = 0; i < Menus.size(); ++i) {
            enabled_[i] = form_.enabled(Menus[i]);
            form_.setEnabled(Menus[i], false);
        }
    }
    ~MenusLocked()
    {
        for (std::size_t i = 0; i < Menus.size(); ++i) form_.setEnabled(Menus[i], enabled_[i]);
    }
    MenusLocked(const MenusLocked&) = delete;
    MenusLocked& operator=(const MenusLocked&) = delete;

private:
    Form& form_;
    std::array<bool, Menus.size()> enabled_{};
};

void showProgress(Form& f, std::int64_t elapsedMs)
{
    f.setProgress("ClearProgress1", static_cast<int>(elapsedMs * 100 / MemoryClearMs));
    f.setText("ClearProgress1", timeLeftText(MemoryClearMs - elapsedMs, menuLanguage(f)));
}

// The device is silent while it clears; the wait sleeps in steps so the bar can count down.
void waitForClear(Context& c)
{
    Form& f = c.form;
    showProgress(f, 0);
    f.setVisible("ClearProgress1", true);
    for (std::int64_t elapsed = 0; elapsed < MemoryClearMs; elapsed += StepMs) {
        c.com.ComDelay(std::min(StepMs, MemoryClearMs - elapsed));
        showProgress(f, std::min(elapsed + StepMs, MemoryClearMs));
    }
    f.setVisible("ClearProgress1", false);
}

} // namespace

std::string timeLeftText(std::int64_t ms, Language language)
{
    const std::int64_t seconds = (ms + 999) / 1000;
    char time[24];
    std::snprintf(time, sizeof time, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    switch (language) {
    case Language::German: return std::string("noch ") + time;
    case Language::Chinese: return std::string("剩余 ") + time;
    case Language::English: break;
    }
    return std::string(time) + " left";
}

void CleraEEPROMClick(Context& c, std::string_view)
{
    if (!c.link.CommActive || c.page.MemoryClearRunning) return;
    // One click must not erase the calibration sets and print records for good.
    if (!c.dialogs.question(c.german() ? "Die Kalibrier- und Druckdaten des ZW werden endgültig gelöscht. "
                                         "Fortfahren ??"
                                       : "The calibration and print data of the ZW are erased for good. "
                                         "Continue ??",
                            true))
        return;
    c.page.MemoryClearRunning = true;
    const DeviceAction action = beginDeviceAction(c);
    {
        MenusLocked menus(c.form);
        const int adr = c.link.DeviceAddress;
        c.com.ComDelay(200);
        c.com.WriteCmdText(adr, "CLE60418");
        // The cleared device has its own NOV again: none saved before may be written over it.
        c.adjust.SavedNOV.reset();
        c.status(" Please wait, it takes nearly 3 minutes");
        waitForClear(c);
        // Without an answer the format known before is the better guess than none.
        if (const auto format = outputFormatOf(c.com.ReadValue(adr, "COF?"))) c.link.SavedCOF = format;
        c.com.WriteCmdValue(adr, "COF", 2);
        // The clear has made the device forget the passwords.
        c.com.WriteCmdShort(adr, "DPW47193");
        c.com.WriteCmdShort(adr, "SPW47193");
        c.com.ComDelay(500);
        c.link.ReadTimeout = 2500;
        ReadAllParameters(c);
    }
    offerCharacteristicWrite(c.form, true);
    finishServiceAction(c, action);
    c.page.MemoryClearRunning = false;
    // Said after the read, whose texts would hide it, and kept a while from the live internal value:
    // the operator may not have watched the three minutes.
    const std::string missed = missedQueryOf(c.par, 0);
    c.status(missed.empty() ? " memory clear finished"
                            : " memory clear finished, read incomplete, no answer to " + missed);
    c.page.StatusNoteUntilMs = c.clock.nowMs() + FinishedNoteMs;
    // The window was asked to close meanwhile; it was told it would, once the clear is over.
    if (c.page.CloseAfterMemoryClear && c.closeWindow) c.closeWindow();
}

} // namespace zw
