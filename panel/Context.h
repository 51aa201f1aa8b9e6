#pragma once

#include "files/AlibiState.h"
#include "files/DateTimeText.h"
#include "files/OwnFormatFile.h"
#include "files/Paths.h"
#include "link/Clock.h"
#include "link/Feedback.h"
#include "link/LinkState.h"
#include "link/Port.h"
#include "link/Transport.h"
#include "measure/MeasState.h"
#include "measure/PollTimer.h"
#include "measure/RecordState.h"
#include "panel/AccessState.h"
#include "params/AdjustState.h"
#include "params/BusScan.h"
#include "params/ParamMirror.h"
#include "terminal/TerminalState.h"
#include "trend/TrendSink.h"
#include "ui/Form.h"
#include "ui/HeadlineDialog.h"
#include "ui/LanguageState.h"
#include "ui/PageState.h"
#include "ui/Printer.h"

#include <functional>
#include <string>

namespace zw {

// The status line is the form's Status1.
class FormStatus : public StatusSink {
public:
    explicit FormStatus(Form& form) : form_(form) {}
    void showStatus(std::string_view text) override { form_.setText("Status1", text); }

private:
    Form& form_;
};

// Everything the window and its handlers share: the platform services, the program's state
// records and the command transport. One per running program (or per test).
struct Context {
    Context(Clock& clock, Port& port, DialogService& dialogs, Form& form, PollTimer& timer,
            HeadlineDialog& header, const std::string& programDir)
        : clock(clock), port(port), dialogs(dialogs), form(form), Timer1(timer), Header1(header),
          statusLine(form), paths(Paths::startingIn(programDir)),
          com(clock, port, statusLine, dialogs, link, meas, idn),
          ownFormats(paths.ProgramDir + OwnFormatFileName)
    {
        alibi.RecordFileName = paths.ProgramDir + "*.txt";
        com.setOwnFormatMemory(&ownFormats);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void status(std::string_view text) { statusLine.showStatus(text); }
    bool german() const { return form.checked("German1"); }
    bool chinese() const { return form.checked("Chinese1"); }

    Clock& clock;
    Port& port;
    DialogService& dialogs;
    Form& form;
    PollTimer& Timer1;
    HeadlineDialog& Header1;
    FormStatus statusLine;

    LinkState link;
    PortSettings portSettings;
    Identity idn;
    MeasState meas;
    RecordState record;
    ParamMirror par;
    AdjustState adjust;
    AccessState access;
    Paths paths;
    PageState page;
    TerminalState terminal;
    BusState bus;
    AlibiState alibi;
    LanguageState lang;

    Transport com;
    OwnFormatFile ownFormats;

    // Today's date and the time of day as the files write them.
    DateTimeText dateTime = DateTimeText::local();

    // The printer of the window program; the platform adapter sets it.
    Printer* printer = nullptr;

    // The trend window of the window program; the platform adapter sets it.
    TrendSink* trend = nullptr;

    // Ends the program after the exit sequences; the platform adapter sets it.
    std::function<void()> endProgram;

    // Closes the window as its frame does, once the handler running now has returned; the platform
    // adapter sets it.
    std::function<void()> closeWindow;
};

} // namespace zw
