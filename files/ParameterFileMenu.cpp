/*
 * Runs the File menu's parameter-file commands. A store writes the set the pages show through
 * formatParameterFile. A load reads the chosen file through readParameterFile into the mirror,
 * shows it and passes it to WriteLoadedSet for the device. Both click handlers hold the poll off
 * with TimerPause for the whole command and reset the busy cursor afterwards. Both set ParFileName
 * to the chosen path before touching the file. WriteParameterFile, ReadParameterFile and
 * TakeParameterFile report their failures in dialogs themselves, so their callers only look at the
 * returned value.
 */
#include "files/ParameterFileMenu.h"

#include "files/ChosenPath.h"
#include "files/ParameterFile.h"
#include "files/SaveFile.h"
#include "files/TextLines.h"
#include "link/Identification.h"
#include "panel/Context.h"
#include "params/FormBinding.h"
#include "params/OwnSettings.h"
#include "params/ParamWrite.h"
#include "ui/HeadlineDialog.h"

namespace zw {

namespace {

FileDialogRequest parameterFileDialog(const Context& c, const char* title, const char* defaultExt)
{
    return {title, " Parameter File (*.par) |*.par", c.paths.ParFileName, defaultExt};
}

// Parameter-file operations keep the poll off the line and give the timer back as it was.
class TimerPause {
public:
    // Notes whether Timer1 was running before stopping it, so the destructor restarts it only
    // then. The delay grows with parICR: parICR 3 gives ComDelay(750).
    explicit TimerPause(Context& c) : c_(c), ran_(c.Timer1.isActive())
    {
        c_.status(" ");
        c_.Timer1.stop();
        c_.com.ComDelay((c_.par.parICR + 2) * 150);
    }
    ~TimerPause()
    {
        // Runs on every way out of the command, early returns included, so no measurement request
        // stays marked pending after the pause.
        c_.meas.MeasRequestPending = false;
        if (ran_) c_.Timer1.start();
    }

private:
    Context& c_;
    bool ran_;
};

void Writeparfile(Context& c)
{
    TimerPause pause(c);
    const auto path = takeChosenPath(
        c.dialogs, c.dialogs.saveFileName(parameterFileDialog(c, "Store ZW parameters in file *.par", "par")),
        ".par");
    if (!path) return;
    c.paths.ParFileName = *path;
    // The headline is asked only after a path was chosen, so a cancelled file dialog asks nothing.
    askHeadline(c);
    if (WriteParameterFile(c)) c.dialogs.information("Write Parameters in File OK!");
}

void Readparfile(Context& c)
{
    TimerPause pause(c);
    const auto path = takeChosenPath(c.dialogs, c.dialogs.openFileName(parameterFileDialog(
                                                    c, "Read ZW parameters from file *.par", "*.par")));
    if (!path) return;
    c.paths.ParFileName = *path;
    if (!fileExists(c.paths.ParFileName)) {
        c.status(c.german() ? " Der File existiert nicht" : " file does not exist");
        return;
    }
    // The device's mode as last read: the file's LFT only takes effect with the transfer.
    const int deviceLft = c.par.parLFT;
    const auto read = ReadParameterFile(c);
    if (!read) return;
    // c.par.parLFT here is the file's value when that value was taken, else the device's. A
    // nonzero value needs confirmation, and declining leaves the loaded set in the mirror and on
    // the pages but not in the device.
    if (c.par.parLFT == 0 ||
        c.dialogs.question("Legal for trade mode is active. Should the parameters be overwritten ?", true))
        WriteLoadedSet(c, deviceLft);
    // Said last, so that the transfer's progress texts do not hide it.
    if (read->textAfterEnd) c.status(TextAfterEndNote);
}

} // namespace

void Writeparfile1Click(Context& c, std::string_view)
{
    Writeparfile(c);
    // Reset whichever way the command ended, a cancelled dialog included.
    c.dialogs.setBusyCursor(false);
}

void Readparfile1Click(Context& c, std::string_view)
{
    Readparfile(c);
    c.dialogs.setBusyCursor(false);
}

bool WriteParameterFile(Context& c)
{
    // The file holds what the pages show.
    TakeForm(c);
    // A copy: giving it OwnAcu for the file leaves the live mirror's parACU as it was.
    ParamMirror stored = c.par;
    stored.parACU = OwnAcu(c);
    const std::string text = formatParameterFile(
        {stored, c.link.SavedCOF, c.link.DeviceAddress, c.idn.IdnText, c.paths.ParFileName,
         c.dateTime.shortDate() + "    " + c.dateTime.longTime(), c.paths.FileHeadline});
    if (const std::string reason = saveFile(c.paths.ParFileName, text); !reason.empty()) {
        c.dialogs.information("Error writing File *.par\n" + c.paths.ParFileName + ": " + reason);
        return false;
    }
    return true;
}

std::optional<ParameterFileRead> ReadParameterFile(Context& c)
{
    const FileText file = readFileText(c.paths.ParFileName);
    if (!file.text) {
        c.dialogs.information("Error opening File *.par\n" + c.paths.ParFileName + ": " + file.error);
        return std::nullopt;
    }
    if (const std::string reason = notParameterText(*file.text); !reason.empty()) {
        c.dialogs.information("Error reading File *.par\n" + c.paths.ParFileName + ": " + reason);
        return std::nullopt;
    }
    return TakeParameterFile(c, *file.text);
}

ParameterFileRead TakeParameterFile(Context& c, std::string_view text)
{
    // The mirror and SavedCOF change in place, and a bad key leaves its field unchanged.
    const ParameterFileRead read = readParameterFile(text, c.par, c.link.SavedCOF);
    // With a device connected its own identification stays.
    if (!c.link.CommActive) c.idn.IdnText = read.idnLine;
    for (const auto& key : read.badKeys) c.dialogs.information("Error reading File *.par (" + key + ")");
    // An identification without "P" counts as version 2. Otherwise idnVersionOf decides, and when
    // it finds no version IdnVersion keeps its previous value.
    if (c.idn.IdnText.find('P') == std::string::npos)
        c.idn.IdnVersion = 2;
    else if (auto version = idnVersionOf(c.idn.IdnText))
        c.idn.IdnVersion = *version;
    ShowMirror(c);
    return read;
}

const HandlerTable& parameterFileHandlers()
{
    static const HandlerTable table{
        {"Writeparfile1Click", Writeparfile1Click},
        {"Readparfile1Click", Readparfile1Click},
    };
    return table;
}

} // namespace zw
