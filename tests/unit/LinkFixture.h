#pragma once

#include "link/Transport.h"
#include "unit/Recorders.h"
#include "unit/ScriptedPort.h"

#include <gtest/gtest.h>

#include <functional>

namespace zw::test {

// The command transport on a scripted port and the virtual clock, the port open.
struct LinkFixture : ::testing::Test {
    VirtualClock clock;
    ScriptedPort port{clock};
    RecordingStatus status;
    ScriptedDialogs dialogs;
    LinkState link;
    MeasState meas;
    Identity idn;
    Transport com{clock, port, status, dialogs, link, meas, idn};

    LinkFixture() { port.Open({}); }

    // Runs op and returns the virtual milliseconds it took.
    std::int64_t timed(const std::function<void()>& op)
    {
        const auto start = clock.nowMs();
        op();
        return clock.nowMs() - start;
    }
    std::vector<std::string> sentTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& s : port.sent()) texts.push_back(s.text);
        return texts;
    }
};

} // namespace zw::test
