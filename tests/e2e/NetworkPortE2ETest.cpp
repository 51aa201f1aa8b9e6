// Devices behind a serial device server: zw3185-cli and the window program against zw3185-sim
// serving its bus on TCP, raw and with RFC 2217, on 127.0.0.1.

#include "app/Handlers.h"
#include "app/PanelProgram.h"
#include "e2e/support/CliFixture.h"
#include "e2e/support/WindowRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>

namespace zw {
namespace {

using e2e::Cli;

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

TEST_F(Cli, Rfc2217ScanFollowsTheBaudRateAskedFor)
{
    e2e::SimProcess sim({"--tcp", "0", "--rfc2217", "--device", "3", "--device", "17,baud=38400"});
    for (const auto& [baud, found, missing] : {std::tuple{"9600", "  ADR  3    OK", "  ADR 17   ----"},
                                               std::tuple{"38400", "  ADR 17    OK", "  ADR  3   ----"}}) {
        const auto run = cliOn(sim.url("rfc2217"), {"--baud", baud, "scan"});
        EXPECT_EQ(run.exitCode, 0) << baud << run.err;
        EXPECT_NE(run.out.find(found), std::string::npos) << baud << run.out;
        EXPECT_NE(run.out.find(missing), std::string::npos) << baud << run.out;
    }
}

TEST_F(Cli, Rfc2217ParameterRoundTripShowsNoDifference)
{
    e2e::SimProcess sim({"--tcp", "0", "--rfc2217", "--device", FastDevice});
    auto run = cliOn(sim.url("rfc2217"), onFastDevice({"read-params", "line.par"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = cliOn(sim.url("rfc2217"), onFastDevice({"write-params", "line.par"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

// A slightly negative weight comes in the binary output format with 0xFF bytes: over the network
// it must read as it does on a local line.
TEST_F(Cli, NegativeMeasuredValuesArriveIntact)
{
    const std::vector<std::string> device{"--device", FastDevice, "--load", "-300"};
    const auto measure = onFastDevice({"measure", "--count", "2"});
    e2e::SimProcess onPty(device);
    const auto local = cli(onPty, measure);
    ASSERT_EQ(local.exitCode, 0) << local.err;
    ASSERT_EQ(local.out.front(), '-') << local.out;
    for (const char* scheme : {"rfc2217", "socket"}) {
        std::vector<std::string> args{"--tcp", "0"};
        if (std::string(scheme) == "rfc2217") args.push_back("--rfc2217");
        args.insert(args.end(), device.begin(), device.end());
        e2e::SimProcess sim(args);
        const auto run = cliOn(sim.url(scheme), measure);
        EXPECT_EQ(run.exitCode, 0) << scheme << run.err;
        EXPECT_EQ(run.out, local.out) << scheme;
        if (std::string(scheme) == "socket") {
            EXPECT_NE(run.err.find(sim.url(scheme) + " (the device server's own baud rate and parity)"),
                      std::string::npos)
                << run.err;
        }
    }
}

TEST_F(Cli, ServerClosingMidReadEndsWithOneMessageAndNoFile)
{
    e2e::SimProcess sim({"--tcp", "0", "--rfc2217", "--drop-after", "40", "--device", FastDevice});
    const auto run = cliOn(sim.url("rfc2217"), onFastDevice({"read-params", "line.par"}));
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(countOf(run.err, "gone: 127.0.0.1:" + std::to_string(sim.tcpPort()) + " ("), 1u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "line.par"));
}

// A listener whose queue is full takes no more connections: the connect hangs, as it does to a
// device server that is switched off behind a router.
struct FullListener {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    std::vector<int> queued;
    int port = 0;
    FullListener()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener, 0);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        for (int i = 0; i < 3; ++i) {
            queued.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
            ::connect(queued.back(), reinterpret_cast<sockaddr*>(&address), size);
        }
    }
    ~FullListener()
    {
        for (int fd : queued) ::close(fd);
        ::close(listener);
    }
};

TEST_F(Cli, ConnectThatFailsOrHangsEndsWithTheOpenMessage)
{
    FullListener hanging;
    const auto start = std::chrono::steady_clock::now();
    const std::string url = "rfc2217://127.0.0.1:" + std::to_string(hanging.port);
    auto run = cliOn(url, {"identify"});
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitCode, 3);
    // The tool gives up after its 3 s; the system alone would try for about two minutes.
    EXPECT_LE(seconds, 30);
    EXPECT_NE(run.err.find("Error Opening COM-Port COM1\n" + url + ": no connection within 3 s"),
              std::string::npos)
        << run.err;

    // Nothing listens on a port just given up: refused at once, in the system's words.
    int port = 0;
    {
        FullListener closed;
        port = closed.port;
    }
    run = cliOn("socket://127.0.0.1:" + std::to_string(port), {"identify"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("Error Opening COM-Port COM1\nsocket://127.0.0.1:" + std::to_string(port) +
                           ": Connection refused"),
              std::string::npos)
        << run.err;
}

TEST(NetworkPortWindow, ScanAndMeasureOverRfc2217ThenTheServerGoesOnce)
{
    std::optional<e2e::SimProcess> sim(
        std::in_place, std::vector<std::string>{"--tcp", "0", "--rfc2217", "--device", "3", "--device",
                                                "17,idn=ZW3185,0001717,P73", "--load", "-300"});
    const e2e::PortFolder folder("tcp", sim->url("rfc2217"));

    e2e::BoxCloser boxes(200);
    {
        PanelProgram program(folder.programDir());
        program.start();
        EXPECT_NE(program.form().hint("comport1").find("A serial device server at 127.0.0.1:"),
                  std::string::npos);
        qobject_cast<QAbstractButton*>(program.form().object("BusScan1"))->click();
        EXPECT_EQ(program.form().cell("BusGrid1", 0, 3), "  ADR  3    OK");
        EXPECT_EQ(program.form().cell("BusGrid1", 2, 1), "  ADR 17    OK");
        ASSERT_TRUE(program.context().link.CommActive);

        qobject_cast<QTabWidget*>(program.form().object("functionp"))->setCurrentIndex(MeasurePage);
        EXPECT_TRUE(e2e::runUntil([&] {
            return program.form().text("AnzMeas1").find("-15.5") != std::string::npos;
        })) << program.form().text("AnzMeas1");
        ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();

        const int port = sim->tcpPort();
        sim.reset(); // the device server goes off
        EXPECT_TRUE(
            e2e::runUntil([&] { return !program.context().link.CommActive && !boxes.texts.empty(); }));
        e2e::runFor(500); // room for a second box, which must not come
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find("127.0.0.1:" + std::to_string(port) + " ("), std::string::npos)
            << boxes.texts[0];
    }
}

// Does what the operator does, from the running event loop as the program does it, and lets the
// program go on for ms after that work.
void fromLoop(std::function<void()> work, int ms)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        work();
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

TEST(NetworkPortWindow, RawSocketKeepsTheServersRateAndSaysSoOnce)
{
    e2e::SimProcess sim({"--tcp", "0", "--device", "5"});
    const e2e::PortFolder folder("raw", sim.url("socket"));
    {
        PanelProgram program(folder.programDir());
        program.start();
        fromLoop([&] { dispatch(program.context(), "InitCOMClick", "InitCOM"); }, 300);
        EXPECT_TRUE(program.context().portSettings.PortOpen);
        program.form().setItemIndex("baudrate1", 4); // 19200: the server stays at 9600
        fromLoop([&] { dispatch(program.context(), "InitCOMClick", "InitCOM"); }, 300);
        const std::string note =
            "COM-Port " + sim.url("socket") + ": the device server keeps its own baud rate and parity";
        EXPECT_EQ(program.form().text("Status1"), note);

        // Scanning at the server's rate reopens at another rate again: no second note.
        program.context().status(" ");
        program.form().setItemIndex("baudrate1", 3);
        fromLoop([&] { qobject_cast<QAbstractButton*>(program.form().object("BusScan1"))->click(); }, 300);
        EXPECT_EQ(program.form().cell("BusGrid1", 0, 5), "  ADR  5    OK");
        EXPECT_TRUE(program.context().link.CommActive);
        EXPECT_NE(program.form().text("Status1"), note) << "told once";
    }
}

} // namespace
} // namespace zw
