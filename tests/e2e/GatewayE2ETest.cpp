// zw3185-gateway with the real parts: zw3185-sim on a pseudo-terminal, a mosquitto broker started by
// the test, a libmosquitto client watching it and mbpoll as the Modbus TCP client.

#include "e2e/support/GatewayFixture.h"
#include "e2e/support/MqttWatcher.h"

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sys/socket.h>
#include <thread>

using namespace zw::e2e;
using namespace std::chrono;

namespace {

// The "value" member of a state payload, as it stands in the text.
std::string valueText(const std::string& payload)
{
    std::smatch m;
    // The capture takes everything after "value": up to the next comma, so
    // {"value":-12.5,"unit":"kg"} gives "-12.5". A payload with no "value" member, or one where it
    // is the last member with no comma after it, gives an empty string.
    return std::regex_search(payload, m, std::regex(R"re("value":([^,]*),)re")) ? m[1].str() : "";
}

// mbpoll's "[n]: value" lines.
std::map<int, std::string> registersOf(const std::string& out)
{
    // Keyed by register number. If a number appears twice in the output, the later line wins.
    std::map<int, std::string> values;
    // Matches a line such as "[6]: 37", giving 6 and "37". The value is kept as text, so a float
    // such as "-12.5" stays as mbpoll printed it.
    const std::regex line(R"(\[(\d+)\]:\s+(\S+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        values[std::stoi((*it)[1])] = (*it)[2];
    return values;
}

// The status register's online bit of unit 1, asked until it is as wanted or ms have passed.
bool onlineBecomes(GatewayTest& t, bool wanted, int ms)
{
    // Each round runs a fresh mbpoll for register 6 of unit 1 and sleeps 200 ms between tries. A
    // slow mbpoll call can therefore overrun the deadline by its own length.
    for (const auto end = steady_clock::now() + milliseconds(ms); steady_clock::now() < end;) {
        const auto r = registersOf(t.mbpoll(1, {"-r", "6", "-c", "1", "-t", "3"}).out);
        // r.count(6) guards against a failed mbpoll that printed no register, where at() would
        // throw. The online flag is the bit of value 32: "37" gives 37 & 32 = 32, so online; "5"
        // gives 0, so offline.
        if (r.count(6) && ((std::stoi(r.at(6)) & 32) != 0) == wanted) return true;
        std::this_thread::sleep_for(milliseconds(200));
    }
    return false;
}

// Returns the resident set in kB from the "VmRSS:" line of /proc/<pid>/status. From "VmRSS:
// 12345 kB", stol skips the leading blanks and stops at the space, giving 12345. Returns -1 when
// the file cannot be read or has no such line.
long residentKb(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Opens a blocking TCP connection to the loopback address. A failed connect is only a non-fatal
// expectation, and the descriptor is returned either way.
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Address and port go into network byte order, as sockaddr_in requires.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

// True when the server closes the connection within ms.
bool closedByPeer(int fd, int ms)
{
    // A timeout (0) or a poll error (negative) counts as still open.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buffer[64];
    // Readable, and recv then gives 0 for an orderly close or a negative value for an error such
    // as a reset. Any data received means the connection is still up.
    return ::recv(fd, buffer, sizeof buffer, 0) <= 0;
}

} // namespace

TEST_F(GatewayTest, ValuesArriveWithSerialUnitAndDecimalsOnBothSides)
{
    BrokerProcess broker;
    MqttWatcher watcher(broker.port(), "zw3185/#");
    auto gw = gateway({"--mqtt", broker.address()});

    // Each device's state message is awaited with its bus address in the payload. This ties serial
    // 12345 to unit 1 and 22222 to unit 2, the units the mbpoll calls below use.
    for (const auto& [serial, address] : {std::pair{"12345", 1}, std::pair{"22222", 2}}) {
        const std::string topic = std::string("zw3185/") + serial + "/state";
        const MqttMessage state = watcher.waitFor(topic, "\"address\":" + std::to_string(address));
        // An empty topic marks that no matching message came in time.
        ASSERT_EQ(state.topic, topic) << "no state of " << serial;
        EXPECT_NE(state.payload.find(std::string("\"serial\":\"") + serial + "\""), std::string::npos);
        EXPECT_NE(state.payload.find("\"unit\":\"kg\""), std::string::npos) << state.payload;
        // The simulated scale shows one decimal.
        EXPECT_TRUE(std::regex_match(valueText(state.payload), std::regex(R"(-?\d+\.\d)"))) << state.payload;
        EXPECT_FALSE(
            watcher.waitFor(std::string("zw3185/") + serial + "/availability", "online").topic.empty());
    }
    // The gateway announces its own availability under a topic named after the host.
    EXPECT_FALSE(watcher.waitFor("zw3185/gateway/" + host() + "/availability", "online").topic.empty());

    // The registers say the same: one decimal, unit kg (2), online; the float is the published value.
    const ProgramRun registers = mbpoll(2, {"-r", "0", "-c", "10", "-t", "3"});
    ASSERT_EQ(registers.exitCode, 0) << registers.out << registers.err;
    auto r = registersOf(registers.out);
    EXPECT_EQ(r[4], "1");
    EXPECT_EQ(r[5], "2");
    EXPECT_TRUE(std::stoi(r[6]) & 32) << r[6];
    // Registers read from 0 as one float. EXPECT_DOUBLE_EQ requires it to parse to exactly the
    // same double as the published value text.
    const ProgramRun asFloat = mbpoll(2, {"-r", "0", "-c", "1", "-t", "3:float", "-B"});
    const std::string published = valueText(watcher.waitFor("zw3185/22222/state", "").payload);
    EXPECT_DOUBLE_EQ(std::stod(registersOf(asFloat.out)[0]), std::stod(published)) << asFloat.out;

    // A unit that is not on the bus.
    const ProgramRun none = mbpoll(7, {"-r", "0", "-c", "1", "-t", "3"});
    // No device answers at unit 7, and mbpoll reports the gateway's reply as a device that failed
    // to respond.
    EXPECT_NE(none.err.find("Target device failed to respond"), std::string::npos) << none.out << none.err;

    EXPECT_EQ(stop(*gw).exitCode, 0);
    // Stopping the gateway must leave the devices marked offline.
    EXPECT_FALSE(watcher.waitFor("zw3185/12345/availability", "offline").topic.empty());
}

TEST_F(GatewayTest, SilentDeviceGoesOfflineAfterThreeMissedAnswersAndComesBack)
{
    BrokerProcess broker;
    MqttWatcher watcher(broker.port(), "zw3185/#");
    auto gw = gateway({"--mqtt", broker.address()});
    ASSERT_FALSE(watcher.waitFor("zw3185/22222/availability", "online").topic.empty());

    // Messages counted before the fault, so the earlier "online" of device 2 cannot satisfy the
    // wait for "offline".
    const std::size_t before = watcher.count();
    const auto silenced = steady_clock::now();
    // Only address 2 falls silent. Device 12345 at address 1 must keep publishing, which the wait
    // below checks.
    sim.control("fault silence 2");
    const MqttMessage offline = watcher.waitFor("zw3185/22222/availability", "offline", before, 10000);
    ASSERT_FALSE(offline.topic.empty());
    // Three answers of some 300 ms each, however loaded the machine.
    EXPECT_LT(offline.at - silenced, seconds(5));
    // The other device goes on meanwhile.
    const std::size_t afterOffline = watcher.count();
    EXPECT_FALSE(watcher.waitFor("zw3185/12345/state", "", afterOffline, 5000).topic.empty());

    sim.control("fault none 2");
    // Asked again every 5 s: online with its first answer, values again.
    const MqttMessage online = watcher.waitFor("zw3185/22222/availability", "online", afterOffline, 15000);
    ASSERT_FALSE(online.topic.empty());
    // Starting at the current count, the state must come after the device came back.
    EXPECT_FALSE(watcher.waitFor("zw3185/22222/state", "", watcher.count(), 5000).topic.empty());

    const ProgramRun run = stop(*gw);
    EXPECT_NE(run.err.find("device 2 offline: 3 answers missed"), std::string::npos) << run.err;
}

TEST_F(GatewayTest, LogsInWithThePasswordFromItsFile)
{
    // The broker accepts only this user and password, and the password holds a space. The file
    // below ends with a newline, so the login below succeeds only if the gateway takes the line
    // without it and keeps the space.
    BrokerProcess broker("scales", "s3cret word");
    std::ofstream(dir / "password") << "s3cret word\n";
    std::ofstream(dir / "wrong") << "guess\n";
    {
        auto gw =
            gateway({"--mqtt", broker.address(), "--mqtt-user", "scales", "--mqtt-password-file", "wrong"});
        std::this_thread::sleep_for(seconds(2));
        // A refused login does not end the gateway: after 2 s it still stops with exit code 0.
        const ProgramRun run = stop(*gw);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.err.find("the broker refused the connection"), std::string::npos) << run.err;
    }
    auto gw =
        gateway({"--mqtt", broker.address(), "--mqtt-user", "scales", "--mqtt-password-file", "password"});
    // A subscriber is let in as the same user.
    std::filesystem::create_directories(dir / "client");
    // mosquitto_sub takes one message (-C 1) or gives up after 20 s (-W 20). It runs in its own
    // directory so it leaves nothing beside the gateway's files.
    const ProgramRun sub = runProgram("/usr/bin/mosquitto_sub",
                                      {"-p", std::to_string(broker.port()), "-u", "scales", "-P",
                                       "s3cret word", "-t", "zw3185/12345/state", "-C", "1", "-W", "20"},
                                      (dir / "client").string());
    EXPECT_EQ(sub.exitCode, 0) << sub.err;
    EXPECT_NE(sub.out.find("\"serial\":\"12345\""), std::string::npos) << sub.out;
    EXPECT_EQ(stop(*gw).exitCode, 0);
}

TEST_F(GatewayTest, BrokerKilledAndRestartedValuesFlowAgainWithinFiveSeconds)
{
    BrokerProcess broker;
    MqttWatcher watcher(broker.port(), "zw3185/#");
    auto gw = gateway({"--mqtt", broker.address(), "--qos", "1"});
    ASSERT_FALSE(watcher.waitFor("zw3185/12345/state", "").topic.empty());

    // The memory baseline is taken after the first restart, so the growth measured covers the
    // second and third outages.
    long residentAfterFirst = 0;
    for (int round = 0; round < 3; ++round) {
        // Each round kills the broker, leaves it away 2 s and starts it again. A state must then
        // arrive within 5 s of the restart.
        broker.kill();
        std::this_thread::sleep_for(seconds(2));
        broker.start();
        const auto restarted = steady_clock::now();
        const std::size_t from = watcher.count();
        const MqttMessage state = watcher.waitFor("zw3185/12345/state", "", from, 10000);
        ASSERT_FALSE(state.topic.empty()) << "round " << round;
        EXPECT_LT(state.at - restarted, seconds(5)) << "round " << round;
        // Polling went on while the broker was away: the Modbus side has fresh values.
        const auto r = registersOf(mbpoll(1, {"-r", "7", "-c", "1", "-t", "3"}).out);
        // Register 7 counts the value's age in units of 10 ms, so under 100 means younger than 1
        // s.
        EXPECT_LT(std::stoi(r.at(7)), 100) << "age of the value in 10 ms";
        if (round == 0) residentAfterFirst = residentKb(gw->pid());
    }
    // Nothing queued up while the broker was away. (AddressSanitizer keeps freed memory in
    // quarantine, so there the figure says nothing.)
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(residentKb(gw->pid()) - residentAfterFirst, 2048);
#else
    (void)residentAfterFirst;
#endif

    // The log must show that the MQTT connection was made again.
    const ProgramRun run = stop(*gw);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("MQTT: connected again"), std::string::npos) << run.err;
}

TEST_F(GatewayTest, CommandsRefusedWithoutTheFlagAndSentWithIt)
{
    BrokerProcess broker;
    MqttWatcher watcher(broker.port(), "zw3185/#");
    {
        // Without --allow-commands, a command is answered with ok false and a pointer to the flag.
        // A coil write over Modbus is refused with an Illegal function exception.
        auto gw = gateway({"--mqtt", broker.address()});
        ASSERT_FALSE(watcher.waitFor("zw3185/12345/state", "").topic.empty());
        watcher.publish("zw3185/12345/command", "tare");
        const MqttMessage result = watcher.waitFor("zw3185/12345/command/result", "\"command\":\"tare\"");
        EXPECT_NE(result.payload.find("\"ok\":false"), std::string::npos) << result.payload;
        EXPECT_NE(result.payload.find("--allow-commands"), std::string::npos) << result.payload;
        // The trailing "1" is the value mbpoll writes to coil 1 of unit 1.
        const ProgramRun coil = mbpoll(1, {"-r", "1", "-t", "0"}, "1");
        EXPECT_NE(coil.exitCode, 0);
        EXPECT_NE(coil.err.find("Illegal function"), std::string::npos) << coil.err;
        stop(*gw);
    }
    // Across the whole first run, the refused tare never reached the device.
    for (const std::string& sent : sim.received()) EXPECT_NE(sent, "TAR;");

    // Messages from the first gateway are skipped from here on.
    const std::size_t from = watcher.count();
    auto gw = gateway({"--mqtt", broker.address(), "--allow-commands"});
    ASSERT_FALSE(watcher.waitFor("zw3185/12345/state", "", from).topic.empty());
    // Commands counted before the tare, so the check finds only a TAR; sent for this request.
    const std::size_t sentBefore = sim.received().size();
    watcher.publish("zw3185/12345/command", "tare");
    const MqttMessage result = watcher.waitFor("zw3185/12345/command/result", "\"command\":\"tare\"", from);
    EXPECT_EQ(result.payload, R"({"command":"tare","ok":true})");
    EXPECT_TRUE(sim.receivedSince(sentBefore, "TAR;"));
    // Tared: the values that follow are net.
    EXPECT_FALSE(watcher.waitFor("zw3185/12345/state", "\"mode\":\"net\"", watcher.count()).topic.empty());

    // The filter "weigh" matches the result for this command. Searching from `from` also takes in
    // results published before it.
    watcher.publish("zw3185/12345/command", "weigh");
    EXPECT_NE(watcher.waitFor("zw3185/12345/command/result", "weigh", from).payload.find("unknown command"),
              std::string::npos);

    // Coil 2 is gross: answered once sent.
    const std::size_t beforeCoil = sim.received().size();
    // Writing 1 to coil 2 of unit 2 must send TAS1; to the device, and mbpoll must succeed.
    const ProgramRun coil = mbpoll(2, {"-r", "2", "-t", "0"}, "1");
    EXPECT_EQ(coil.exitCode, 0) << coil.out << coil.err;
    EXPECT_TRUE(sim.receivedSince(beforeCoil, "TAS1;"));
    EXPECT_EQ(stop(*gw).exitCode, 0);
}

TEST_F(GatewayTest, GarbageAndIdleModbusClientsDoNotStopTheOthers)
{
    auto gw = gateway({});
    std::vector<int> idle;
    // A hundred connections that never send anything stay open for the whole test.
    for (int i = 0; i < 100; ++i) idle.push_back(connectTo(modbusPort));
    const int garbage = connectTo(modbusPort);
    const std::string http = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(::send(garbage, http.data(), http.size(), 0), static_cast<ssize_t>(http.size()));
    // Half a request, and then nothing.
    const int half = connectTo(modbusPort);
    // Three bytes are fewer than the 7-byte Modbus TCP header, so the server holds a request it
    // can never complete.
    ASSERT_EQ(::send(half, "\x00\x01\x00", 3, 0), 3);

    // Only the HTTP sender must be dropped. The idle and half-sent connections are not checked for
    // closing.
    EXPECT_TRUE(closedByPeer(garbage, 5000));
    // The device comes online while the others hang on (a loaded machine connects it late).
    ASSERT_TRUE(onlineBecomes(*this, true, 30000));
    // Three full reads of registers 0–9 must succeed while the 101 other connections still hang
    // on.
    for (int i = 0; i < 3; ++i) {
        const ProgramRun read = mbpoll(1, {"-r", "0", "-c", "10", "-t", "3"});
        EXPECT_EQ(read.exitCode, 0) << read.out << read.err;
        const auto r = registersOf(read.out);
        EXPECT_TRUE(std::stoi(r.at(6)) & 32) << "online";
    }
    for (int fd : idle) ::close(fd);
    ::close(garbage);
    ::close(half);
    EXPECT_EQ(stop(*gw).exitCode, 0);
}

TEST_F(GatewayTest, VanishedPortIsOpenedAgain)
{
    const std::string link = (dir / "ttyZW3185").string();
    // The simulator serves device 1 at 38400 baud behind a symbolic link in the test directory.
    // The gateway is given only that path.
    auto adapter =
        std::make_unique<SimProcess>(std::vector<std::string>{"--link", link, "--device", "1,baud=38400"});
    auto gw = gateway({"--port", link, "--devices", "1"});
    ASSERT_TRUE(onlineBecomes(*this, true, 30000));
    // Ending the simulator is the adapter being pulled. Unit 1 must then read offline within 15 s.
    adapter.reset(); // pulled out
    EXPECT_TRUE(onlineBecomes(*this, false, 15000));
    // A new simulator behind the same link path. The gateway must open the path again to bring the
    // unit online.
    SimProcess pluggedIn({"--link", link, "--device", "1,baud=38400"});
    EXPECT_TRUE(onlineBecomes(*this, true, 30000));
    const ProgramRun run = stop(*gw);
    EXPECT_NE(run.err.find("the port is gone"), std::string::npos) << run.err;
}

TEST_F(GatewayTest, SigtermGivesEveryDeviceItsOwnFormatBack)
{
    auto gw = gateway({});
    // Both devices polled: the registers count values.
    for (int unit : {1, 2}) {
        // Waits, up to 100 tries of 100 ms, for register 8 of the unit to leave "0". The test goes
        // on even if it never does.
        for (int tries = 0; tries < 100; ++tries) {
            const auto r = registersOf(mbpoll(unit, {"-r", "8", "-c", "1", "-t", "3"}).out);
            if (r.count(8) && r.at(8) != "0") break;
            std::this_thread::sleep_for(milliseconds(100));
        }
    }
    const std::size_t before = sim.received().size();
    const ProgramRun run = stop(*gw);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(sim.receivedSince(before, "COF4;"));
    const std::vector<std::string> all = sim.received();
    // Only the commands sent from the stop onward; the cast to long makes the iterator arithmetic
    // signed.
    const std::vector<std::string> after(all.begin() + static_cast<long>(before), all.end());
    // Each device is selected and given its format 4 back (after the poll that was under way).
    for (const char* selection : {"S01;", "S02;"}) {
        // std::search needs the selection immediately followed by COF4;, so each device gets its
        // format back while selected.
        const std::vector<std::string> giveBack{selection, "COF4;"};
        EXPECT_NE(std::search(after.begin(), after.end(), giveBack.begin(), giveBack.end()), after.end())
            << selection;
    }
    // And the gateway remembers them, should it ever die before giving them back.
    const std::string formats = fileContent((dir / "ZW3185_formats.ini").string());
    EXPECT_NE(formats.find("12345=4"), std::string::npos) << formats;
    EXPECT_NE(formats.find("22222=4"), std::string::npos) << formats;
}
