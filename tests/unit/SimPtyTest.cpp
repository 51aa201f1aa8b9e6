/*
 * Tests the simulator's option parsing and trace formatting, and its two ways of serving the bus
 * to a real program: a pseudo-terminal, and a TCP port speaking Telnet with RFC 2217 control.
 * Option tests call the parsers directly and check defaults, accepted forms and rejected ones. The
 * server tests run the server's loop on a thread and talk to it from the test thread through
 * Terminal or TelnetClient. They end the loop by writing a byte to a pipe whose read end the loop
 * was given, and join the thread only after that write.
 */
#include "link/Rfc2217.h"
#include "sim/PtyServer.h"
#include "sim/SimOptions.h"
#include "sim/TcpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace zw::sim {
namespace {

// A device rule is an address followed by key=value pairs; idn keeps the commas of its value.
TEST(SimOptionsTest, DeviceRules)
{
    auto full = parseDeviceRule("5,baud=19200,parity=none,idn=ZW3185,0000042,P72");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->address, 5);
    EXPECT_EQ(full->baud, 19200);
    EXPECT_EQ(full->parity, Parity::None);
    EXPECT_EQ(full->idn, "ZW3185,0000042,P72");

    auto plain = parseDeviceRule("0");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->baud, 9600);
    EXPECT_EQ(plain->parity, Parity::Even);
    EXPECT_FALSE(plain->silentAfter);

    auto fading = parseDeviceRule("2,silent=40,idn=ZW3185,0000043,P73");
    ASSERT_TRUE(fading);
    EXPECT_EQ(fading->silentAfter, 40);
    EXPECT_EQ(fading->idn, "ZW3185,0000043,P73");

    // Each of these fails: an address of 32, a non-number, an unlisted rate, an unlisted parity,
    // an unknown key, a negative silence and an empty silence.
    for (const char* bad :
         {"32", "x", "1,baud=14400", "1,parity=odd", "1,speed=9600", "1,silent=-1", "1,silent="})
        EXPECT_FALSE(parseDeviceRule(bad)) << bad;
}

TEST(SimOptionsTest, CommandLine)
{
    std::string error;
    auto defaults = parseOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->devices.size(), 1u);
    EXPECT_EQ(defaults->latencyMs, 2);

    // A plain number for --load is a constant, so at() returns it for any time. --stall takes
    // answers:ms, here 3 answers and then 2600 ms.
    auto given = parseOptions({"--link", "/tmp/zw", "--device", "3", "--device", "4,baud=1200", "--trace",
                               "t.txt", "--latency", "7", "--load", "110000", "--stall", "3:2600"},
                              error);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->linkPath, "/tmp/zw");
    EXPECT_EQ(given->devices.size(), 2u);
    EXPECT_EQ(given->tracePath, "t.txt");
    EXPECT_EQ(given->latencyMs, 7);
    EXPECT_EQ(given->load.at(12345), 110000);
    ASSERT_TRUE(given->stall);
    EXPECT_EQ(given->stall->afterAnswers, 3);
    EXPECT_EQ(given->stall->ms, 2600);

    auto tcp = parseOptions({"--tcp", "0", "--rfc2217", "--drop-after", "5"}, error);
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->tcpPort, 0);
    EXPECT_TRUE(tcp->rfc2217);
    EXPECT_EQ(tcp->dropAfter, 5);
    EXPECT_EQ(tcp->bindAddress, "127.0.0.1");
    auto everywhere = parseOptions({"--tcp", "0", "--bind", "::"}, error);
    ASSERT_TRUE(everywhere);
    EXPECT_EQ(everywhere->bindAddress, "::");

    // Rejected lines: a missing value, an unknown flag, a waveform with too many fields, a
    // negative latency, and --rfc2217 or --bind without --tcp. Also rejected: a port past 65535,
    // --tcp together with --link, a drop count of zero, a host name or short address for --bind, a
    // stall without its colon, and an address out of range.
    for (auto bad : {std::vector<std::string>{"--link"},
                     {"--frobnicate", "1"},
                     {"--load", "saw:1:2:3"},
                     {"--latency", "-1"},
                     {"--rfc2217"},
                     {"--tcp", "65536"},
                     {"--tcp", "0", "--link", "/tmp/zw"},
                     {"--tcp", "0", "--drop-after", "0"},
                     {"--bind", "127.0.0.1"},
                     {"--tcp", "0", "--bind", "localhost"},
                     {"--tcp", "0", "--bind", "127.0.0"},
                     {"--stall", "2600"},
                     {"--device", "99"}}) {
        // The error text is cleared first, so each case must write its own message.
        error.clear();
        EXPECT_FALSE(parseOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty()) << bad[0];
    }
}

TEST(SimOptionsTest, LoadWaveforms)
{
    // Each case is a rule, a time in ms and the expected counts, with a 400 ms period. The sine
    // starts at its first bound (0 at 0 ms), is halfway at a quarter period (500 at 100 ms) and
    // reaches its second bound at half the period (1000 at 200 ms). The ramp gives 1000*100/400 =
    // 250 at 100 ms and again at 500 ms, since 500 - 400 = 100. The square gives the low bound in
    // the first half and the high bound in the second.
    const std::tuple<const char*, std::int64_t, std::int32_t> cases[] = {
        {"sine:0:1000:400", 0, 0},     {"sine:0:1000:400", 200, 1000},
        {"sine:0:1000:400", 100, 500}, {"ramp:0:1000:400", 100, 250},
        {"ramp:0:1000:400", 500, 250}, {"square:-5:5:400", 100, -5},
        {"square:-5:5:400", 300, 5},   {"-250", 99, -250},
    };
    for (const auto& [rule, ms, counts] : cases) {
        auto load = LoadSignal::parse(rule);
        ASSERT_TRUE(load) << rule;
        EXPECT_EQ(load->at(ms), counts) << rule << " at " << ms;
    }
    // Rejected: too few fields, a zero period, a non-numeric bound and an empty rule.
    for (const char* bad : {"sine:1:2", "sine:1:2:0", "ramp:a:2:3", ""})
        EXPECT_FALSE(LoadSignal::parse(bad)) << bad;
}

TEST(SimTraceTest, ShowsControlBytesInHex)
{
    EXPECT_EQ(traceText("S01;"), "S01;");
    // Printable bytes, ~ included, pass unchanged; CR, LF, NUL and bytes above 0x7E appear as <XX>
    // in upper-case hex.
    EXPECT_EQ(traceText(std::string("0\r\n\x00\xA7~", 6)), "0<0D><0A><00><A7>~");
}

// The program side of the pseudo-terminal: a raw terminal at a given rate.
class Terminal {
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    explicit Terminal(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {}
    ~Terminal() { ::close(fd_); }
    // Raw mode keeps line editing and echo from altering the bytes. Both speeds are set, because
    // the server answers only when the terminal's rate matches the device's.
    void setBaud(speed_t speed)
    {
        termios settings{};
        ::tcgetattr(fd_, &settings);
        ::cfmakeraw(&settings);
        ::cfsetispeed(&settings, speed);
        ::cfsetospeed(&settings, speed);
        ::tcsetattr(fd_, TCSANOW, &settings);
    }
    // Sends text and collects the answer until LF or until nothing came for quietMs.
    std::string exchange(std::string_view text, int quietMs)
    {
        EXPECT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        std::string answer;
        pollfd p{fd_, POLLIN, 0};
        // Each poll waits at most quietMs for more. A read of zero or an error stops the loop, and
        // so does an answer ending in LF.
        while (::poll(&p, 1, quietMs) > 0) {
            char buffer[64];
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
            if (answer.ends_with('\n')) break;
        }
        return answer;
    }

private:
    int fd_;
};

TEST(SimPtyServerTest, ServesThePseudoTerminalAtTheDevicesRate)
{
    // Both paths carry the process id, so concurrent runs do not share a trace or a link.
    const std::string tracePath = ::testing::TempDir() + "zw3185_sim_trace_" + std::to_string(::getpid());
    const std::string linkPath = ::testing::TempDir() + "zw3185_sim_link_" + std::to_string(::getpid());
    Bus bus;
    bus.addDevice({});
    {
        TraceFile trace(tracePath);
        PtyServer server(bus, &trace);
        std::string error;
        ASSERT_TRUE(server.open(error)) << error;
        ASSERT_TRUE(server.linkTo(linkPath, error)) << error;
        int stop[2];
        ASSERT_EQ(::pipe(stop), 0);
        // run serves until a byte can be read from stop[0].
        std::thread serving([&] { server.run(stop[0]); });

        {
            Terminal program(linkPath);
            program.setBaud(B9600);
            EXPECT_EQ(program.exchange("S01;IDN?;", 1000), "ZW3185,0012345,P73\r\n");
            // At 19200 the terminal no longer matches the device's rate, so nothing comes back
            // within 200 ms.
            program.setBaud(B19200);
            EXPECT_EQ(program.exchange("S01;IDN?;", 200), "");
        }
        // The program closed the port; the server keeps serving the next one.
        {
            // The second program opens the pseudo-terminal's own path rather than the link.
            Terminal program(server.slavePath());
            program.setBaud(B9600);
            EXPECT_EQ(program.exchange(";S01;ADR?;", 1000), "01\r\n");
        }
        // The write ends run, and join must follow it, because the thread holds the server by
        // reference.
        ASSERT_EQ(::write(stop[1], "x", 1), 1);
        serving.join();
        ::close(stop[0]);
        ::close(stop[1]);
    }
    struct stat link {};
    // lstat rather than stat, so the check is on the link itself and not on its target.
    EXPECT_NE(::lstat(linkPath.c_str(), &link), 0); // removed with the server

    std::ifstream file(tracePath);
    std::stringstream trace;
    trace << file.rdbuf();
    // RX lines hold received commands and TX lines hold sent answers, with CR and LF shown the way
    // traceText shows them.
    EXPECT_NE(trace.str().find(" RX IDN?;\n"), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find(" TX ZW3185,0012345,P73<0D><0A>\n"), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find(" TX 01<0D><0A>\n"), std::string::npos) << trace.str();
    std::remove(tracePath.c_str());
}

// A Telnet client on the simulator's TCP port, decoding what comes back.
class TelnetClient {
public:
    // Connects over IPv4 loopback, where the server under test listens on 127.0.0.1.
    explicit TelnetClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~TelnetClient() { ::close(fd_); }
    // Sends bytes as they are and collects the decoded answer until it is complete (waiting as long
    // as a loaded machine may need), then whatever else comes before the line is quiet for QuietMs.
    telnet::TelnetCodec::Output
    exchange(const std::string& bytes,
             const std::function<bool(const telnet::TelnetCodec::Output&)>& complete,
             std::string* raw = nullptr)
    {
        // Bytes are written as given, so Telnet commands built by the test and plain text can
        // share one write.
        EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        telnet::TelnetCodec::Output all;
        constexpr int WaitMs = 20000;
        // First, reads with a long wait until complete accepts what has been collected or nothing
        // more arrives. Then it keeps adding until the line stays quiet for QuietMs, so bytes
        // arriving after the expected answer still show up in the result.
        while (!complete(all) && receive(all, raw, WaitMs)) {}
        EXPECT_TRUE(complete(all)) << "answer incomplete: " << all.data;
        while (receive(all, raw, QuietMs)) {}
        return all;
    }
    // Public, so the test builds its opening requests and checks option state with the same codec
    // that decodes the answers.
    telnet::TelnetCodec codec{telnet::clientPolicy()};

private:
    static constexpr int QuietMs = 300;
    // Adds what arrives next, within waitMs, to all; false when nothing came or the connection ended.
    bool receive(telnet::TelnetCodec::Output& all, std::string* raw, int waitMs)
    {
        pollfd p{fd_, POLLIN, 0};
        char buffer[256];
        ssize_t n = 0;
        // A read of zero means the server closed the connection; that ends the wait just like a
        // timeout.
        if (::poll(&p, 1, waitMs) <= 0 || (n = ::read(fd_, buffer, sizeof buffer)) <= 0) return false;
        const std::string_view chunk(buffer, static_cast<std::size_t>(n));
        // raw keeps the bytes before Telnet decoding, so the test can see each 0xFF doubled on the
        // wire.
        if (raw) raw->append(chunk);
        auto out = codec.feed(chunk);
        all.data += out.data;
        all.reply += out.reply;
        // Subnegotiations accumulate in arrival order across reads.
        for (auto& sub : out.subnegotiations) all.subnegotiations.push_back(sub);
        return true;
    }

    int fd_;
};

TEST(SimTcpServerTest, Rfc2217SetsRateAndParityAndEscapesFF)
{
    Bus bus;
    // A constant load of -300 counts, so each measurement reads a small negative value.
    bus.addDevice({}).setLoad(*LoadSignal::parse("-300")); // 9600 Bd, even parity
    TcpServer server(bus, nullptr, true, std::nullopt);
    std::string error;
    // Port 0 lets the system choose a free port, which port() reports for the client.
    ASSERT_TRUE(server.listen("127.0.0.1", 0, error)) << error;
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    std::thread serving([&] { server.run(stop[0]); });
    // In a function of its own, so that a failed assertion still stops the server below.
    [&] {
        TelnetClient client(server.port());
        // Complete with the confirmations of rate and parity; no answer comes after them.
        auto out = client.exchange(client.codec.openingRequests() + telnet::setBaudRate(9600) +
                                       telnet::setParity(Parity::None) + "S01;IDN?;",
                                   [](const auto& o) { return o.subnegotiations.size() >= 2; });
        EXPECT_EQ(out.data, "") << "no parity: the device does not hear";
        EXPECT_TRUE(client.codec.localOn(telnet::ComPortOption));
        ASSERT_EQ(out.subnegotiations.size(), 2u);
        // The confirmations come in the order of the requests: rate first, then parity.
        EXPECT_EQ(out.subnegotiations[0].data, std::string({char(101), 0, 0, char(0x25), char(0x80)}));
        EXPECT_EQ(out.subnegotiations[1].data, std::string({char(103), char(1)}));

        // The ";" ends what the device made of the unheard bytes.
        out = client.exchange(telnet::setParity(Parity::Even) + ";S01;IDN?;",
                              [](const auto& o) { return o.data.ends_with("\r\n"); });
        EXPECT_EQ(out.data, "ZW3185,0012345,P73\r\n");

        // A slightly negative value in the 24-bit format: 0xFF bytes, doubled on the connection.
        std::string raw;
        out = client.exchange(
            "COF2;MSV?;", [](const auto& o) { return o.data.size() >= 3 + 5; }, &raw);
        ASSERT_EQ(out.data.size(), 3u + 5u); // "0" CR LF for the format, then the value
        EXPECT_EQ(out.data.substr(3, 2), "\xFF\xFF");
        EXPECT_EQ(raw.substr(3, 4), "\xFF\xFF\xFF\xFF");
    }();
    // Reached even when an assertion inside the lambda returned early, so the serving thread is
    // still stopped and joined.
    ASSERT_EQ(::write(stop[1], "x", 1), 1);
    serving.join();
    ::close(stop[0]);
    ::close(stop[1]);
}

} // namespace
} // namespace zw::sim
