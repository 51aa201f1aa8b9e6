#pragma once

#include "link/DeviceConnection.h"
#include "panel/Context.h"
#include "sim/Bus.h"
#include "sim/SimPort.h"
#include "ui/MemoryForm.h"
#include "unit/FakePollTimer.h"
#include "unit/Recorders.h"
#include "unit/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace zw::test {

// A whole program context on a simulated bus: in-memory window, scripted dialogs and headline,
// virtual clock, a fresh program directory. Device 0 of the bus sits at address 1 unless the
// test adds others before opening.
struct SimContextFixture : ::testing::Test {
    VirtualClock clock;
    sim::Bus bus;
    sim::SimPort port{bus, clock};
    ScriptedDialogs dialogs;
    ScriptedHeadline header;
    MemoryForm form;
    FakePollTimer timer;
    std::filesystem::path dir;
    Context c;

    SimContextFixture()
        : dir(freshTestDir("zw3185-simtest-")), c(clock, port, dialogs, form, timer, header, dir.string())
    {
    }
    ~SimContextFixture() override { std::filesystem::remove_all(dir); }

    // Opens the port at 9600 Bd, even parity, and connects the device at adr.
    void connect(int adr = 1)
    {
        if (bus.deviceCount() == 0) bus.addDevice({});
        port.Open({"sim", 9600, Parity::Even});
        c.link.BaudRate = 9600;
        c.portSettings.PortOpen = true;
        ASSERT_EQ(ConnectDevice(c.com, adr), ConnectResult::Connected);
    }
    sim::Device& device(int index = 0) { return bus.device(index); }
    static void writeFile(const std::string& path, const std::string& text) { writeTextFile(path, text); }
    // What the program wrote to the port since write number `from`, write by write.
    std::vector<std::string> sentSince(std::size_t from = 0) const
    {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < port.writes().size(); ++i) texts.push_back(port.writes()[i].text);
        return texts;
    }
};

} // namespace zw::test
