/*
 * Keeps the device's own ACU apart from the ACA that the Adjust sub-page puts in its place. A swap
 * lasts exactly while LastParamPage is AdjustSubPage, and EndAcuSwap ends it by resetting that
 * field.
 */
#include "params/OwnSettings.h"

#include "panel/Context.h"
#include "params/FormBinding.h"

namespace zw {

bool AcuSwapped(const Context& c)
{
    return c.page.LastParamPage == AdjustSubPage;
}

int OwnAcu(const Context& c)
{
    return AcuSwapped(c) ? c.page.SavedACU : c.par.parACU;
}

void EndAcuSwap(Context& c)
{
    if (!c.link.CommActive || !AcuSwapped(c)) return;
    c.com.WriteCmdValue(c.link.DeviceAddress, "ACU", c.page.SavedACU);
    c.par.parACU = c.page.SavedACU;
    c.page.LastParamPage = 0;
    // The pages show the own value again, so that no later take of the form brings ACA back.
    ShowMirror(c);
}

int GiveBackOwnSettings(Context& c)
{
    if (!c.link.CommActive) return 0;
    EndAcuSwap(c);
    return c.com.WriteOwnFormat(c.link.DeviceAddress);
}

void StoreWithOwnSettings(Context& c, bool acuWritten)
{
    const int adr = c.link.DeviceAddress;
    if (!AcuSwapped(c)) {
        c.com.StoreToDevice(adr);
        return;
    }
    if (acuWritten)
        c.page.SavedACU = c.par.parACU;
    else
        c.com.WriteCmdValue(adr, "ACU", c.page.SavedACU);
    // The store runs with the own ACU in the device. ACA is written back afterwards, so the Adjust
    // sub-page keeps working with it.
    c.com.StoreToDevice(adr);
    c.com.WriteCmdValue(adr, "ACU", c.par.parACA);
}

} // namespace zw
