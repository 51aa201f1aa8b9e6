#pragma once

#include "panel/Context.h"
#include "ui/MemoryForm.h"
#include "unit/FakePollTimer.h"
#include "unit/Recorders.h"
#include "unit/ScriptedPort.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>

namespace zw::fuzz {

// A whole program context whose device answers with the fuzz input: each command the program sends
// gets the next piece of it, after a delay the input also chooses (inside and beyond the time-outs).
// Files the program would write go to a folder of this process that is removed again.
struct FuzzContext {
    explicit FuzzContext(const std::uint8_t* data, std::size_t size)
        : input(data, size), dir(std::filesystem::temp_directory_path() / "zw3185-fuzz"),
          c(clock, port, dialogs, form, timer, header, dir.string())
    {
        port.setResponder([this](const std::string&) -> std::pair<std::string, std::int64_t> {
            const auto delay = input.ConsumeIntegralInRange<std::int64_t>(0, 3000);
            return {input.ConsumeRandomLengthString(120), delay};
        });
        port.Open({"fuzz", 9600, Parity::Even});
        c.link.CommActive = true;
        c.link.DeviceAddress = 1;
        c.link.BaudRate = 9600;
        c.portSettings.PortOpen = true;
    }

    FuzzedDataProvider input;
    VirtualClock clock;
    test::ScriptedPort port{clock};
    test::ScriptedDialogs dialogs;
    MemoryForm form;
    test::FakePollTimer timer;
    test::ScriptedHeadline header;
    std::filesystem::path dir;
    Context c;
};

} // namespace zw::fuzz
