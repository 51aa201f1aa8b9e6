// Measures a full parameter read and a full parameter write (all groups, passwords, store step and
// read-back) of the window program against zw3185-sim on a pseudo-terminal at 9600 baud, and sets
// them beside the floor that no program can beat with these commands.
//
//   zw3185-bench-param-roundtrip
//
// The floor is the same sequence run on the virtual clock, twice:
// - against a device that answers at once over a line that takes no time: the waits the transport
//   has to make ("waits"); the bytes and answers it counts give the line time of every byte both
//   ways with even parity, 11 bits a byte ("line"), and the simulator's latency before every
//   answer ("latency");
// - against the simulated bus with that line timing and latency ("overlapped"). Waits, line time and
//   latency overlap there as on a real line: a write waits longer than its bytes take, so their sum
//   ("sum") overstates what a line needs. The overlapped time is the floor.
// The pseudo-terminal carries no parity and the simulator times its bytes there at 10 bits, so a
// run on it could come in under the floor by at most a tenth of the line time.
//
// The last line of output sums it up:
//   read <seconds> s (floor <seconds> s), write <seconds> s (floor <seconds> s)

#include "app/Handlers.h"
#include "app/PanelProgram.h"
#include "e2e/support/SimProcess.h"
#include "link/DeviceConnection.h"
#include "params/ParamWrite.h"
#include "sim/SimPort.h"
#include "ui/MemoryForm.h"
#include "unit/FakePollTimer.h"
#include "unit/Recorders.h"
#include "unit/TestFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace zw;

constexpr int Baud = 9600;
constexpr int LatencyMs = 2;       // the simulator's processing time before an answer
constexpr double BitsPerByte = 11; // start, 8 data, even parity, stop

struct Times {
    double read;
    double write;
};

// The full read of Button1 on the service page, then a write of all groups with its read-back;
// mark runs before, between and after them.
void runSequence(Context& c, const std::function<void()>& mark)
{
    mark();
    dispatch(c, "All_Read_ZWParameter", "Button1");
    mark();
    c.par.ParamGroup = 0;
    WriteAndReadBack(c);
    mark();
}

// The read and the write from the three marks of a sequence.
template <class T> Times between(const std::vector<T>& marks, double scale = 1)
{
    return {double(marks[1] - marks[0]) * scale, double(marks[2] - marks[1]) * scale};
}

// A device that answers the moment a command is complete, over a line that takes no time: all that
// is left of an exchange is the waits the transport makes by itself. Counts what would be on the line.
class InstantPort : public Port {
public:
    explicit InstantPort(VirtualClock& clock) : clock_(clock) {}

    void Open(const PortConfig&) override { active_ = true; }
    void Close() override { active_ = false; }
    bool Active() const override { return active_; }
    bool WriteText(std::string_view text) override
    {
        bytes += text.size();
        for (char c : text) {
            auto exchange = device_.receive(c, false, clock_.nowMs());
            if (!exchange || exchange->answer.empty()) continue;
            ++answers;
            bytes += exchange->answer.size();
            input_ += exchange->answer;
        }
        return true;
    }
    bool ReadChar(char& c) override
    {
        if (input_.empty()) return false;
        c = input_.front();
        input_.erase(0, 1);
        return true;
    }
    std::string ReadText() override { return std::exchange(input_, {}); }
    int ReadBufUsed() override { return static_cast<int>(input_.size()); }
    void Purge() override { input_.clear(); }
    void SetDTR(bool) override {}
    void SetRTS(bool) override {}
    void waitForData(std::int64_t ms, bool) override
    {
        if (input_.empty()) clock_.advanceTo(clock_.nowMs() + ms);
    }
    std::string openErrorText() const override { return {}; }

    long bytes = 0;
    long answers = 0;

private:
    VirtualClock& clock_;
    sim::Device device_;
    std::string input_;
    bool active_ = false;
};

// A program context on the virtual clock with the given port.
struct VirtualProgram {
    test::ScriptedDialogs dialogs;
    test::ScriptedHeadline header;
    test::FakePollTimer timer;
    MemoryForm form;
    // A program folder of its own: the program keeps files there (the formats it saw, ...).
    std::filesystem::path dir = test::freshTestDir("zw3185-bench-virtual-");
    Context c;

    VirtualProgram(VirtualClock& clock, Port& port)
        : c(clock, port, dialogs, form, timer, header, dir.string())
    {
        port.Open({"sim", Baud, Parity::Even});
        c.link.BaudRate = Baud;
        if (ConnectDevice(c.com, 1) != ConnectResult::Connected) {
            std::fprintf(stderr, "the virtual device did not connect\n");
            std::exit(1);
        }
    }
    ~VirtualProgram() { std::filesystem::remove_all(dir); }
};

struct Floor {
    Times waits;      // the transport's own waits
    Times line;       // line time of every byte both ways
    Times latency;    // the device's latency before every answer
    Times overlapped; // the simulated bus: all three as they overlap
};

Floor floorOfSequence()
{
    Floor floor{};
    {
        VirtualClock clock;
        InstantPort port(clock);
        VirtualProgram program(clock, port);
        std::vector<std::int64_t> ms;
        std::vector<long> bytes, answers;
        runSequence(program.c, [&] {
            ms.push_back(clock.nowMs());
            bytes.push_back(port.bytes);
            answers.push_back(port.answers);
        });
        floor.waits = between(ms, 1e-3);
        floor.line = between(bytes, BitsPerByte / Baud);
        floor.latency = between(answers, LatencyMs * 1e-3);
    }
    {
        VirtualClock clock;
        sim::Bus bus(LatencyMs * 1000);
        bus.addDevice({});
        sim::SimPort port(bus, clock);
        VirtualProgram program(clock, port);
        std::vector<std::int64_t> ms;
        runSequence(program.c, [&] { ms.push_back(clock.nowMs()); });
        floor.overlapped = between(ms, 1e-3);
    }
    return floor;
}

Times measureOnPty()
{
    e2e::SimProcess sim({"--device", "1", "--latency", std::to_string(LatencyMs)});
    const auto dir = test::freshTestDir("zw3185-bench-params-");
    std::ofstream(dir / "ZW3185_ports.ini") << "COM1=" << sim.ptyPath() << "\r\n";
    Times times{};
    {
        PanelProgram program(dir.string());
        program.start();
        program.form().setItemIndex("baudrate1", 3);
        program.form().setItemIndex("parity1", 1);
        auto* grid = qobject_cast<QTableWidget*>(program.form().object("BusGrid1"));
        grid->setCurrentCell(1, 0);
        emit grid->cellClicked(1, 0);
        if (!program.context().link.CommActive) {
            std::fprintf(stderr, "no device found on %s\n", sim.ptyPath().c_str());
            std::exit(1);
        }
        QElapsedTimer wall;
        wall.start();
        std::vector<std::int64_t> ns;
        runSequence(program.context(), [&] { ns.push_back(wall.nsecsElapsed()); });
        times = between(ns, 1e-9);
    }
    std::filesystem::remove_all(dir);
    return times;
}

} // namespace

int main(int argc, char* argv[])
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    const Floor floor = floorOfSequence();
    const Times real = measureOnPty();

    const Times sum = {floor.waits.read + floor.line.read + floor.latency.read,
                       floor.waits.write + floor.line.write + floor.latency.write};
    std::printf("%-6s %8s %8s %8s %8s %12s %8s %7s\n", "", "waits", "line", "latency", "sum", "overlapped",
                "pty", "ratio");
    for (auto [name, pick] : {std::pair{"read", &Times::read}, std::pair{"write", &Times::write}})
        std::printf("%-6s %8.3f %8.3f %8.3f %8.3f %12.3f %8.3f %7.3f\n", name, floor.waits.*pick,
                    floor.line.*pick, floor.latency.*pick, sum.*pick, floor.overlapped.*pick, real.*pick,
                    real.*pick / floor.overlapped.*pick);
    std::printf("read %.2f s (floor %.2f s), write %.2f s (floor %.2f s)\n", real.read, floor.overlapped.read,
                real.write, floor.overlapped.write);
    return 0;
}
