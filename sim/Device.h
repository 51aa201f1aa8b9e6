#pragma once

#include "link/Port.h"
#include "sim/AlibiMemory.h"
#include "sim/CommandParser.h"
#include "sim/DeviceClock.h"
#include "sim/LoadSignal.h"
#include "sim/ParameterTable.h"
#include "sim/Reply.h"
#include "sim/Weighing.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zw::sim {

// How long the device is deaf and silent after a memory clear (its own clock).
inline constexpr std::int64_t MemoryClearTimeMs = 150000;

// The rates a device runs at, in the order of the BDR index.
inline constexpr std::array<int, 6> BaudRates = {1200, 2400, 4800, 9600, 19200, 38400};

struct DeviceConfig {
    int address = 1;
    int baud = 9600;
    Parity parity = Parity::Even;
    std::string idn = "ZW3185,0012345,P73";
    // After this many answers the device answers nothing more, as one whose line driver gives out
    // in the middle of a session while the others on the bus go on.
    std::optional<int> silentAfter{};
};

enum class AnswerFault { None, Silence, Garbage, Corrupt };

// One late answer: after afterAnswers more answers the next one starts ms later than usual, as when
// a device is busy for a moment. It happens once.
struct Stall {
    int afterAnswers = 0;
    int ms = 0;
};

// Faults switched on by a test or the demonstration; they stay until switched off (a stall until
// it has happened).
struct Faults {
    AnswerFault answer = AnswerFault::None;
    int extraLatencyMs = 0;
    int forcedError = 0; // ERR? reports it and the status byte shows a device error while not 0
    std::optional<Stall> stall;
};

// A command the device acted on and what it sent back (empty: nothing), lateMs after it would
// normally start.
struct Exchange {
    std::string command;
    std::string answer;
    int lateMs = 0;
};

// One simulated weighing electronics: the command language, the parameter set with its store, the
// weighing math on a load signal, the alibi memory and the device's own clock.
class Device {
public:
    explicit Device(DeviceConfig config = {});

    // Takes one byte from the line at nowMs; junk marks a byte sent at a rate or parity the device
    // does not listen at. Returns the command when the byte completed one the device acted on.
    std::optional<Exchange> receive(char c, bool junk, std::int64_t nowMs);

    const DeviceConfig& config() const { return config_; }
    bool selected() const { return selected_; }
    bool unlocked() const { return unlocked_; }
    ParameterSet& parameters() { return params_; }
    const ParameterSet& storedParameters() const { return stored_; }
    AlibiMemory& alibi() { return alibi_; }
    // The print memory holds count records; the print counter goes on after them.
    void fillPrintRecords(int count);
    DeviceClock& clock() { return clock_; }
    Faults& faults() { return faults_; }
    void setLoad(LoadSignal load) { load_ = load; }
    Measurement measure(std::int64_t nowMs);
    int firmwareVersion() const;

private:
    using Handler = Reply (Device::*)(const Command&, std::int64_t);
    static const std::map<std::string, Handler, std::less<>>& handlers();

    Reply execute(const Command& cmd, std::int64_t nowMs);
    void select(const Command& cmd);
    void lock();
    std::string faulted(std::string answer) const;
    // How late the answer now going out starts: the stall's time when it is due.
    int lateness();

    Reply onAddress(const Command& cmd, std::int64_t nowMs);
    Reply onBaudRate(const Command& cmd, std::int64_t nowMs);
    Reply onIdentification(const Command& cmd, std::int64_t nowMs);
    Reply onSerialNumber(const Command& cmd, std::int64_t nowMs);
    Reply onMeasuredValue(const Command& cmd, std::int64_t nowMs);
    Reply onInternalValue(const Command& cmd, std::int64_t nowMs);
    Reply onZero(const Command& cmd, std::int64_t nowMs);
    Reply onTare(const Command& cmd, std::int64_t nowMs);
    Reply onClearSums(const Command& cmd, std::int64_t nowMs);
    Reply onPrint(const Command& cmd, std::int64_t nowMs);
    Reply onFirstPassword(const Command& cmd, std::int64_t nowMs);
    Reply onSecondPassword(const Command& cmd, std::int64_t nowMs);
    Reply onStore(const Command& cmd, std::int64_t nowMs);
    Reply onRestart(const Command& cmd, std::int64_t nowMs);
    Reply onFactoryStore(const Command& cmd, std::int64_t nowMs);
    Reply onClearMemory(const Command& cmd, std::int64_t nowMs);
    Reply onRecord(const Command& cmd, std::int64_t nowMs);
    Reply onLegalMode(const Command& cmd, std::int64_t nowMs);
    Reply onError(const Command& cmd, std::int64_t nowMs);
    Reply onTime(const Command& cmd, std::int64_t nowMs);
    Reply onDate(const Command& cmd, std::int64_t nowMs);

    DeviceConfig config_;
    CommandAssembler assembler_;
    ParameterSet params_;
    ParameterSet stored_;
    AlibiMemory alibi_;
    DeviceClock clock_;
    LoadSignal load_ = LoadSignal::steady(110000);
    Faults faults_;
    bool selected_ = false;
    bool broadcast_ = false;
    bool firstPasswordGiven_ = false;
    bool unlocked_ = false;
    int commandError_ = 0;
    int answersGiven_ = 0;
    std::int32_t zeroOffset_ = 0;
    std::int64_t clearingUntilMs_ = 0; // busy clearing its memory: hears and answers nothing
    std::array<bool, 2> switchStates_{};
};

} // namespace zw::sim
