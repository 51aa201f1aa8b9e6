// The window program's Measure page while its device misbehaves for a while: noise, a flipped byte,
// answers far too late, silence. The poll drops what it cannot use, asks again, tells nobody (no
// box), does not spin meanwhile, and shows values again as soon as the device is well.

#include "app/PanelProgram.h"
#include "e2e/support/SimProcess.h"
#include "e2e/support/WindowRun.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <set>
#include <sys/resource.h>

namespace zw {
namespace {

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(WindowFaultRun, MeasurePageRidesOutAMisbehavingDevice)
{
    e2e::SimProcess sim({"--device", "1", "--load", "sine:10000:160000:1500"});
    const e2e::PortFolder folder("faults", sim.ptyPath());

    e2e::BoxCloser boxes(200);
    {
        PanelProgram program(folder.programDir());
        program.start();
        e2e::clickAddress1(program);
        ASSERT_TRUE(program.context().link.CommActive);
        qobject_cast<QTabWidget*>(program.form().object("functionp"))->setCurrentIndex(MeasurePage);
        e2e::runFor(500);

        for (const char* fault : {"fault garbage", "fault corrupt", "latency 3000", "fault silence"}) {
            sim.control(fault);
            const double cpuBefore = cpuSeconds();
            e2e::runFor(3000);
            // The poll waits for the port or its timer; a busy loop would take the whole core.
            EXPECT_LT(cpuSeconds() - cpuBefore, 1.5) << fault;
            sim.control(std::string(fault).starts_with("latency") ? "latency 0" : "fault none");
            // Well again: after the 1500 ms give-up and a few polls the values move again.
            std::set<std::string> shown;
            EXPECT_TRUE(e2e::runUntil([&] {
                shown.insert(program.form().text("AnzMeas1"));
                return shown.size() >= 3;
            })) << "no values after "
                << fault;
            EXPECT_TRUE(program.context().link.CommActive) << fault;
        }
    }
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

// A device server reports its serial line's conditions (RFC 2217 line state): a break ends the link
// with its box except on the Measure page, and four line errors in a row end it with theirs.
TEST(WindowFaultRun, LineBreakAndLineErrorsFromADeviceServer)
{
    e2e::SimProcess sim({"--tcp", "0", "--rfc2217", "--device", "1"});
    const e2e::PortFolder folder("line", sim.url("rfc2217"));

    e2e::BoxCloser boxes(100);
    {
        PanelProgram program(folder.programDir());
        program.start();
        auto* pages = qobject_cast<QTabWidget*>(program.form().object("functionp"));
        const auto connect = [&] {
            pages->setCurrentIndex(SelectPage);
            e2e::clickAddress1(program);
            ASSERT_TRUE(program.context().link.CommActive);
        };
        connect();
        pages->setCurrentIndex(MeasurePage);
        e2e::runFor(300);
        sim.control("break");
        e2e::runFor(500);
        EXPECT_TRUE(program.context().link.CommActive) << "a break on the Measure page is ignored";
        EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();

        pages->setCurrentIndex(SelectPage);
        e2e::runFor(300);
        sim.control("break");
        EXPECT_TRUE(
            e2e::runUntil([&] { return !program.context().link.CommActive && !boxes.texts.empty(); }));
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"break communication, --> Init"});

        boxes.texts.clear();
        connect();
        for (int i = 0; i < 4; ++i) {
            sim.control("line-error");
            e2e::runFor(200);
        }
        EXPECT_TRUE(
            e2e::runUntil([&] { return !program.context().link.CommActive && !boxes.texts.empty(); }));
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"error communication, --> Init"});
    }
}

} // namespace
} // namespace zw
