// The measured-value poll and the internal-value view on whatever comes back: the 5-to-9-byte
// rule, the status byte, the display and error paths.
#include "fuzz/FuzzContext.h"
#include "measure/InternalValue.h"
#include "measure/ShowMeasValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zw::fuzz::FuzzContext f(data, size);
    f.c.page.ActivePage = zw::MeasurePage;
    f.c.meas.MeasPolling = true;
    for (int tick = 0; tick < 8 && f.input.remaining_bytes() > 0; ++tick) {
        f.clock.advanceTo(f.clock.nowMs() + 1);
        zw::ShowMeasValue(f.c);
    }
    f.c.page.ActivePage = zw::ServicePage;
    for (int tick = 0; tick < 4 && f.input.remaining_bytes() > 0; ++tick) zw::InternalValueStep(f.c);
    return 0;
}
