#include "app/Shutdown.h"

#include "app/SetupFile.h"
#include "files/ParameterFile.h"
#include "files/ParameterFileMenu.h"
#include "files/SaveFile.h"
#include "panel/Context.h"
#include "params/OwnSettings.h"
#include "params/ParamRead.h"

namespace zw {

void WriteSetupFile(Context& c)
{
    const std::string path = c.paths.ProgramDir + SetupFileName;
    const SetupFileContent content{
        c.portSettings.ComPortNumber, c.link.BaudRate,        c.link.DeviceAddress,
        c.portSettings.ParitySetting, c.access.InternalLevel, c.idn.FirmwareVersion,
        c.access.LanguageSetting,     c.paths.ParFileName,    c.paths.DatFileName};
    if (const std::string reason = saveFile(path, formatSetupFile(content)); !reason.empty())
        c.dialogs.information("Error opening File " + path + "\n" + reason);
}

void restoreDeviceFormat(Context& c, bool store)
{
    if (!c.link.CommActive) return;
    const int sent = GiveBackOwnSettings(c);
    c.com.ComDelay(50);
    if (sent > 0 && store) c.com.WriteCmdValue(c.link.DeviceAddress, "TDD", 1);
    c.link.CommActive = false;
}

void exitprogram1(Context& c)
{
    c.page.Ending = true;
    c.status(" wait please ");
    c.meas.MeasPolling = false;
    c.dialogs.setBusyCursor(true);
    c.Timer1.stop();
    c.com.ComDelay(200);
    restoreDeviceFormat(c, true);
    c.com.ComDelay(200);
    c.com.ClosePort();
    WriteSetupFile(c);
    // The setup file keeps the operator's parameter file; the set itself is saved beside it. Only a
    // set read from the device in this run: the start values (a run that never connected) or a set
    // with gaps would replace the set of an earlier run with one no device holds.
    if (wholeSetRead(c.par)) {
        c.paths.ParFileName = c.paths.ProgramDir + ShutdownParameterFile;
        WriteParameterFile(c);
    }
    c.dialogs.setBusyCursor(false);
}

void exitprogram2(Context& c)
{
    c.page.Ending = true;
    const char* wait = c.german() ? " Bitte warten " : " wait please ";
    c.status(wait);
    c.meas.MeasPolling = false;
    c.dialogs.setBusyCursor(true);
    c.Timer1.stop();
    c.com.ComDelay(200);
    // Nothing is stored, but a device left at the program's settings would send binary frames to
    // whatever else listens on the bus, and weigh with the wrong acceleration, until switched off.
    if (GiveBackOwnSettings(c) > 0) c.status(wait);
    c.link.CommActive = false;
    c.com.ClosePort();
    c.dialogs.setBusyCursor(false);
}

bool FormCloseQuery(Context& c)
{
    if (c.page.MemoryClearRunning) {
        c.page.CloseAfterMemoryClear = true;
        c.status(" Please wait, it takes nearly 3 minutes  -  the window closes after the memory clear");
        return false;
    }
    if (!c.page.Ending) exitprogram2(c);
    return true;
}

void EXIT1Click(Context& c, std::string_view)
{
    exitprogram1(c);
    if (c.endProgram) c.endProgram();
}

} // namespace zw
