/*
 * Provides the base gtest fixture that builds a program Context over test doubles, handing each
 * double to the Context's constructor. It also makes a fresh directory per test and removes it at
 * teardown. Its helpers list the texts written to the port and write files into that directory.
 */
#pragma once

#include "panel/Context.h"
#include "ui/MemoryForm.h"
#include "unit/FakePollTimer.h"
#include "unit/Recorders.h"
#include "unit/ScriptedPort.h"
#include "unit/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace zw::test {

// A whole program context without widgets: in-memory window, scripted port and dialogs, virtual
// clock, and a fresh program directory.
struct ContextFixture : ::testing::Test {
    VirtualClock clock;
    // Takes clock, which is why clock is declared first.
    ScriptedPort port{clock};
    ScriptedDialogs dialogs;
    MemoryForm form;
    FakePollTimer timer;
    ScriptedHeadline header;
    std::filesystem::path dir;
    // Declared last because members are built in declaration order, so everything Context refers
    // to, dir included, already exists.
    Context c;

    ContextFixture()
        : dir(freshTestDir("zw3185-test-")), c(clock, port, dialogs, form, timer, header, dir.string())
    {
    }
    // Removes the directory together with everything the test wrote into it.
    ~ContextFixture() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> sentTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& s : port.sent()) texts.push_back(s.text);
        return texts;
    }
    void writeProgramFile(const std::string& name, const std::string& text) const
    {
        writeTextFile(dir / name, text);
    }
};

} // namespace zw::test
