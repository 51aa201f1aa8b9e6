#pragma once

#include "app/PortEventHandler.h"
#include "cli/CliOptions.h"
#include "cli/CliServices.h"
#include "link/QtClock.h"
#include "link/QtPort.h"
#include "measure/ManualPollTimer.h"
#include "panel/Context.h"
#include "ui/MemoryForm.h"

namespace zw::cli {

// Exit statuses of zw3185-cli. Interrupted: a Ctrl+C or SIGTERM ended the work before it was done.
enum ExitStatus { Done = 0, Usage = 2, NoDevice = 3, FileError = 4, Refused = 5, Interrupted = 130 };

// The window's program state without the window: the real clock and serial port, the window's
// controls in memory, messages on standard error. Settings come from the setup file and the port
// map of the current directory, then from the command line.
class CliSession {
public:
    explicit CliSession(const CliOptions& options);
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    Context& context() { return c_; }
    CliDialogs& dialogs() { return dialogs_; }
    CliHeadline& headline() { return headline_; }

    // Opens the port with the chosen settings; false (with a message) when it will not open.
    bool openPort();
    // Opens the port and connects the chosen address; false (with a message) when no device
    // answers there.
    bool connect();
    // Connects the chosen address on the open port; false (with a message) when no device answers
    // or a stop has been asked for.
    bool connectDevice();
    // Gives the device its own output format back and stores it, as the window's Exit does.
    // Without store the format goes back unstored: for a command that changed nothing in the device.
    // Also after a stop, which lets it go unstored: it was left between two exchanges, at the
    // program's format, and the format it has stored is its own anyway, while a store could make a
    // set written in part the device's for good.
    void releaseDevice(bool store = true);
    // Releases the device and closes the port.
    void finish(bool store = true);
    // The status of a command that connected: Interrupted after a stop, NoDevice when the link was
    // lost (each with a message).
    int linkStatus() const;
    // The status of work that could not be done: Interrupted after a stop (the work ends at the next
    // exchange, which fails), else NoDevice.
    int unfinishedStatus() const;

    // Ctrl+C or SIGTERM: the command is to end after the exchange that runs.
    bool stopped() const;
    // From here a stop is the command's normal end (a stream of values that runs until stopped):
    // the device is let go as after the last value.
    void takeStopAsEnd() { stopIsEnd_ = true; }
    // Ends a command after a stop: says so, with what was left undone (if anything is to be said),
    // lets the device go and closes the port. Returns Interrupted.
    int endStopped(const std::string& notDone);

    // Where the port is and how it runs, for messages.
    std::string portDescription() const;

private:
    QtClock clock_;
    QtPort port_;
    MemoryForm form_;
    CliDialogs dialogs_;
    CliHeadline headline_;
    ManualPollTimer timer_;
    Context c_;
    PortEventHandler portEvents_;
    bool stopIsEnd_ = false;
};

} // namespace zw::cli
