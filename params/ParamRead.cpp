#include "params/ParamRead.h"

#include "app/Context.h"
#include "app/Version.h"
#include "link/Identification.h"
#include "params/FormBinding.h"

namespace zw {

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
    if (c.com.ReadIdn(c.link.DeviceAddress) == 1) {
        if (auto version = idnVersionOf(c.idn.IdnText)) c.idn.IdnVersion = *version;
        c.idn.SerialNumber = serialNumberOf(c.idn.IdnText);
    } else {
        c.idn.IdnVersion = 0;
        c.idn.FirmwareVersion = 0;
        c.idn.IdnText = NoIdentification;
        c.idn.SerialNumber = 0;
    }
    c.status(VersionText);
    ReadParameterGroup(c);
    ShowMirror(c);
    c.form.setEnabled("functionp", true);
    c.status(" ");
}

void ReadParameterGroup(Context& c)
{
    if (!c.link.CommActive) return;
    c.status("reading parameters from ZW");
    c.status("");
}

} // namespace zw
