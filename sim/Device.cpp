/*
 * Handles the simulated device's commands. receive() feeds each byte to the assembler and, for
 * each finished command, handles address selection first. It then dispatches through the handler
 * table or falls back to the generic parameter commands, and passes the reply through the
 * configured answer faults. The working set params_ and the stored set stored_ are kept apart;
 * TDD, RES, SQZ and CLE move values between them, and several handlers write records into alibi_.
 * Protected changes need unlocked_, which DPW followed by SPW sets and lock() clears. All timing
 * arrives as the millisecond argument, which drives the load curve, the clock and the clearing
 * pause.
 */
#include "sim/Device.h"

#include "sim/MeasuredAnswer.h"
#include "sim/ParameterCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace zw::sim {

namespace {

constexpr long long Password = 47193;
constexpr std::string_view FactoryStoreCode = "4,864";
constexpr long long ClearMemoryCode = 60418;
// Both lie above 8032, so onRecord tests them before its range check.
constexpr int CalibrationSetIndexQuery = 32766;
constexpr int PrintRecordNumberQuery = 32767;
constexpr int MaxAddress = 31;
constexpr int BroadcastAddress = 98;
constexpr int CounterLimit = 65535;
constexpr std::size_t SerialDigits = 7;
// What a failing line driver puts out instead of an answer.
constexpr std::string_view Garbage = "\xA7\x3C\xF0\x19\xE2\x5B";

bool isSelection(const Command& cmd)
{
    // Only "S" with exactly two digits and no "?" selects. "S05" does; "S5" and "S05?" go on as
    // ordinary commands.
    return cmd.mnemonic == "S" && !cmd.query && cmd.args.size() == 2 &&
           std::isdigit(static_cast<unsigned char>(cmd.args[0])) &&
           std::isdigit(static_cast<unsigned char>(cmd.args[1]));
}

// Commands without argument: a query of them does not exist, an argument is out of range.
std::optional<Reply> refuseUnlessPlain(const Command& cmd)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    if (!cmd.args.empty()) return Reply::refused(ErrorCode::OutOfRange);
    return std::nullopt;
}

std::string twoDigits(int v)
{
    char text[16];
    // 5 becomes "05"; numbers with more digits are not cut.
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

} // namespace

// stored_ and alibi_ are built from params_, so params_ must be declared before them in the class
// to be filled when they read it.
Device::Device(DeviceConfig config)
    : config_(std::move(config)), params_(factoryParameters()), stored_(params_),
      alibi_(AlibiMemory::withHistory(params_))
{
}

const std::map<std::string, Device::Handler, std::less<>>& Device::handlers()
{
    // Built once on the first call and shared by every device. Mnemonics not listed here fall
    // through to the parameter tables in execute().
    static const std::map<std::string, Handler, std::less<>> table = {
        {"ADR", &Device::onAddress},        {"BDR", &Device::onBaudRate},
        {"IDN", &Device::onIdentification}, {"ESN", &Device::onSerialNumber},
        {"MSV", &Device::onMeasuredValue},  {"MIV", &Device::onInternalValue},
        {"CDL", &Device::onZero},           {"TAR", &Device::onTare},
        {"CSN", &Device::onClearSums},      {"SHC", &Device::onPrint},
        {"DPW", &Device::onFirstPassword},  {"SPW", &Device::onSecondPassword},
        {"TDD", &Device::onStore},          {"RES", &Device::onRestart},
        {"SQZ", &Device::onFactoryStore},   {"CLE", &Device::onClearMemory},
        {"URD", &Device::onRecord},         {"LFT", &Device::onLegalMode},
        {"ERR", &Device::onError},          {"TME", &Device::onTime},
        {"TDT", &Device::onDate},
    };
    return table;
}

std::optional<Exchange> Device::receive(char c, bool junk, std::int64_t nowMs)
{
    // While a memory clear runs, bytes are dropped before they reach the assembler, so whatever
    // arrives then is lost.
    if (nowMs < clearingUntilMs_) return std::nullopt;
    auto text = assembler_.push(c, junk);
    // Empty commands, such as the second ";" of ";;", are ignored.
    if (!text || text->empty()) return std::nullopt;
    Command cmd = parseCommand(*text);
    // Selection is handled whether or not this device is selected; it is logged as a command but
    // never answered.
    if (isSelection(cmd)) {
        select(cmd);
        return Exchange{cmd.text, ""};
    }
    // An unselected device neither acts nor leaves anything in the log.
    if (!selected_) return std::nullopt;
    // A broadcast selection makes every device act but keep its answer back.
    bool answering = !broadcast_;
    Reply reply = execute(cmd, nowMs);
    // The last refused command's code is kept for ERR?.
    if (reply.error != 0) commandError_ = reply.error;
    // With silentAfter 3 the first three answers go out; Silence is then set for good before the
    // fourth.
    if (config_.silentAfter && answersGiven_ >= *config_.silentAfter) faults_.answer = AnswerFault::Silence;
    Exchange exchange{cmd.text, answering ? faulted(std::move(reply.bytes)) : ""};
    if (!exchange.answer.empty()) {
        ++answersGiven_;
        // Only commands that produce an answer count toward silentAfter and the stall.
        exchange.lateMs = lateness();
    }
    return exchange;
}

int Device::lateness()
{
    // With afterAnswers 2, the first two answers are on time. The third is delayed by ms, and the
    // stall is then removed.
    if (!faults_.stall || faults_.stall->afterAnswers-- > 0) return 0;
    return std::exchange(faults_.stall, std::nullopt)->ms;
}

Reply Device::execute(const Command& cmd, std::int64_t nowMs)
{
    auto handler = handlers().find(cmd.mnemonic);
    if (handler != handlers().end()) return (this->*(handler->second))(cmd, nowMs);
    // Parameter writes are checked against the password state, whether a legal-for-trade mode is
    // on, and the firmware number.
    WriteRules rules{unlocked_, params_.get("LFT") != 0, firmwareVersion()};
    auto reply = cmd.query ? queryParameter(params_, cmd) : writeParameter(params_, cmd, rules);
    // No reply from the parameter tables means they do not know the mnemonic either.
    return reply ? *reply : Reply::refused(ErrorCode::UnknownCommand);
}

void Device::select(const Command& cmd)
{
    int target = std::stoi(cmd.args);
    broadcast_ = target == BroadcastAddress;
    // Each selection decides afresh: selecting another address deselects this device.
    selected_ = broadcast_ || target == config_.address;
}

void Device::lock()
{
    firstPasswordGiven_ = false;
    unlocked_ = false;
}

std::string Device::faulted(std::string answer) const
{
    // An empty answer stays empty, so no fault makes a command answer that gave no answer.
    if (answer.empty()) return answer;
    switch (faults_.answer) {
    case AnswerFault::None: return answer;
    case AnswerFault::Silence: return {};
    case AnswerFault::Garbage: return std::string(Garbage);
    // Flips only the lowest bit of the first byte.
    case AnswerFault::Corrupt: answer[0] = static_cast<char>(answer[0] ^ 0x01); return answer;
    }
    return answer;
}

Measurement Device::measure(std::int64_t nowMs)
{
    Measurement m = sim::measure(params_, load_.at(nowMs), zeroOffset_, switchStates_);
    if (faults_.forcedError != 0) m.status |= Status::DeviceError;
    return m;
}

int Device::firmwareVersion() const
{
    // Reads the number after the last 'P' of the identification: "...P85" gives 85. Without a 'P',
    // or with anything but blanks after the number, the result is 0.
    auto p = config_.idn.rfind('P');
    if (p == std::string::npos) return 0;
    auto version = parseInteger(config_.idn.substr(p + 1));
    return version ? static_cast<int>(*version) : 0;
}

Reply Device::onAddress(const Command& cmd, std::int64_t)
{
    // Address 7 reads as "07".
    if (cmd.query) return Reply::text(twoDigits(config_.address));
    auto address = parseInteger(cmd.args);
    if (!address || !inRange(*address, 0, MaxAddress)) return Reply::refused(ErrorCode::OutOfRange);
    config_.address = static_cast<int>(*address);
    return Reply::accepted();
}

Reply Device::onBaudRate(const Command& cmd, std::int64_t)
{
    if (cmd.query) {
        auto index = std::find(BaudRates.begin(), BaudRates.end(), config_.baud) - BaudRates.begin();
        // The answer is the rate's position in BaudRates, then 1 for even parity and 0 for none,
        // as in "3,1".
        return Reply::text(std::to_string(index) + "," + (config_.parity == Parity::Even ? "1" : "0"));
    }
    auto fields = parseIntegerList(cmd.args);
    if (!fields || fields->size() != 2 || !inRange((*fields)[0], 0, std::ssize(BaudRates) - 1) ||
        !inRange((*fields)[1], 0, 1))
        return Reply::refused(ErrorCode::OutOfRange);
    // The new settings apply to later bytes; Bus sends this acceptance at the settings the command
    // came in with.
    config_.baud = BaudRates[(*fields)[0]];
    config_.parity = (*fields)[1] == 1 ? Parity::Even : Parity::None;
    return Reply::accepted();
}

Reply Device::onIdentification(const Command& cmd, std::int64_t)
{
    if (!cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    return Reply::text(config_.idn);
}

// ESN"1234567" replaces the factory number between the commas of the identification.
Reply Device::onSerialNumber(const Command& cmd, std::int64_t)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    if (!unlocked_) return Reply::refused(ErrorCode::WrongPassword);
    std::string_view serial = unquoted(cmd.args);
    auto first = config_.idn.find(',');
    auto last = config_.idn.rfind(',');
    bool digits = std::all_of(serial.begin(), serial.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    // first == last covers both no comma and a single comma. With more than two commas, everything
    // between the first and the last is replaced: "A,1,2,B" with ESN"42" gives "A,42,B".
    if (serial.empty() || serial.size() > SerialDigits || !digits || first == last)
        return Reply::refused(ErrorCode::OutOfRange);
    config_.idn.replace(first + 1, last - first - 1, serial);
    return Reply::accepted();
}

Reply Device::onMeasuredValue(const Command& cmd, std::int64_t nowMs)
{
    if (!cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    Measurement m = measure(nowMs);
    // COF decides how the value and status are formatted; MIV uses the same form for the internal
    // value.
    return Reply::raw(measuredAnswer(params_.get("COF"), m.value, m.status));
}

Reply Device::onInternalValue(const Command& cmd, std::int64_t nowMs)
{
    if (!cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    Measurement m = measure(nowMs);
    return Reply::raw(measuredAnswer(params_.get("COF"), m.internal, m.status));
}

Reply Device::onZero(const Command& cmd, std::int64_t nowMs)
{
    if (auto refused = refuseUnlessPlain(cmd)) return *refused;
    // The offset is the present load in divisions, taken from the load curve at this moment.
    zeroOffset_ = scaleDivisions(params_, load_.at(nowMs));
    return Reply::accepted();
}

Reply Device::onTare(const Command& cmd, std::int64_t nowMs)
{
    if (auto refused = refuseUnlessPlain(cmd)) return *refused;
    // The present gross value becomes the tare value.
    params_.set("TAV", measure(nowMs).gross);
    params_.set("TAS", 0);
    return Reply::accepted();
}

Reply Device::onClearSums(const Command& cmd, std::int64_t)
{
    if (auto refused = refuseUnlessPlain(cmd)) return *refused;
    for (auto name : {"SUM", "FRS", "PID"}) params_.set(name, 0);
    return Reply::accepted();
}

void Device::fillPrintRecords(int count)
{
    alibi_.fillPrintRecords(count);
    // PID follows the record count, capped at the ring's 8000 as the memory is.
    params_.set("PID", std::min(count, AlibiMemory::LastPrintRecord - AlibiMemory::FirstPrintRecord + 1));
}

// The device prints on its second serial port; what stays visible is the record in the alibi memory.
Reply Device::onPrint(const Command& cmd, std::int64_t nowMs)
{
    if (auto refused = refuseUnlessPlain(cmd)) return *refused;
    Measurement m = measure(nowMs);
    // The counter wraps, so 99999 is followed by 0. The record carries the new number, the gross
    // value and TAV as tare.
    params_.set("PID", (params_.get("PID") + 1) % 100000);
    PrintEntry entry{params_.get("PID"), clock_.now(nowMs),  m.gross,
                     params_.get("TAV"), params_.get("ENU"), params_.get("DPT")};
    alibi_.addPrintRecord(entry);
    return Reply::accepted();
}

Reply Device::onFirstPassword(const Command& cmd, std::int64_t)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    lock();
    // Every DPW locks first, so a wrong one also cancels an earlier unlock. A missing or
    // non-numeric argument is refused as a wrong password.
    if (parseInteger(cmd.args) != Password) return Reply::refused(ErrorCode::WrongPassword);
    firstPasswordGiven_ = true;
    return Reply::accepted();
}

Reply Device::onSecondPassword(const Command& cmd, std::int64_t)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    // Checked before lock(), which clears firstPasswordGiven_; every SPW, right or wrong, uses up
    // the first stage.
    bool ok = firstPasswordGiven_ && parseInteger(cmd.args) == Password;
    lock();
    if (!ok) return Reply::refused(ErrorCode::WrongPassword);
    unlocked_ = true;
    return Reply::accepted();
}

// TDD1 stores the parameter set, TDD0 brings the stored one back.
Reply Device::onStore(const Command& cmd, std::int64_t)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    auto which = parseInteger(cmd.args);
    // Any other argument, including none, is refused.
    if (which == 1)
        stored_ = params_;
    else if (which == 0)
        params_.restoreFrom(stored_);
    else
        return Reply::refused(ErrorCode::OutOfRange);
    return Reply::accepted();
}

// A restart: the stored set, passwords forgotten, zero and switch states lost, nobody selected.
// The acceptance still goes out; it was on its way before the restart.
Reply Device::onRestart(const Command& cmd, std::int64_t)
{
    if (auto refused = refuseUnlessPlain(cmd)) return *refused;
    params_.restoreFrom(stored_);
    lock();
    zeroOffset_ = 0;
    switchStates_ = {};
    selected_ = broadcast_ = false;
    return Reply::accepted();
}

// Stores the set as the factory's: it is saved and becomes calibration set 0.
Reply Device::onFactoryStore(const Command& cmd, std::int64_t nowMs)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    if (!unlocked_) return Reply::refused(ErrorCode::WrongPassword);
    if (trimBlanks(cmd.args) != FactoryStoreCode) return Reply::refused(ErrorCode::OutOfRange);
    stored_ = params_;
    // The factory set's counter is the current TCR, and its time is the device clock's.
    alibi_.writeFactorySet(encodeCalibrationSet(params_, params_.get("TCR"), clock_.now(nowMs)));
    return Reply::accepted();
}

// Back to the set the device was built with, print records and print counter cleared. The legal
// counters (and the calibration sets) survive. The clear takes its time: the device neither answers
// the command nor hears anything until it is done.
Reply Device::onClearMemory(const Command& cmd, std::int64_t nowMs)
{
    if (cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    if (!unlocked_) return Reply::refused(ErrorCode::WrongPassword);
    if (parseInteger(cmd.args) != ClearMemoryCode) return Reply::refused(ErrorCode::OutOfRange);
    params_.restoreFrom(factoryParameters());
    params_.set("PID", 0);
    stored_ = params_;
    alibi_.clearPrintRecords();
    // Passwords are needed again after the clear.
    lock();
    zeroOffset_ = 0;
    // receive() drops every byte until MemoryClearTimeMs has passed.
    clearingUntilMs_ = nowMs + MemoryClearTimeMs;
    // An empty reply means no answer, so it neither counts toward silentAfter nor meets a stall.
    return {};
}

Reply Device::onRecord(const Command& cmd, std::int64_t)
{
    if (!cmd.query) return Reply::refused(ErrorCode::UnknownCommand);
    auto n = parseInteger(cmd.args);
    if (n == CalibrationSetIndexQuery) return Reply::text(std::to_string(alibi_.currentSet()));
    if (n == PrintRecordNumberQuery) return Reply::text(std::to_string(alibi_.lastPrintRecord()));
    if (!n || !inRange(*n, 0, AlibiMemory::LastPrintRecord)) return Reply::refused(ErrorCode::OutOfRange);
    // The record goes out byte for byte as stored, 0xFF bytes included, followed by CR LF.
    return Reply::raw(alibi_.record(static_cast<int>(*n)) + "\r\n");
}

// Every change of the legal-for-trade mode counts in TCR and leaves a calibration set behind.
Reply Device::onLegalMode(const Command& cmd, std::int64_t nowMs)
{
    if (cmd.query) return *queryParameter(params_, cmd);
    if (!unlocked_) return Reply::refused(ErrorCode::WrongPassword);
    auto mode = parseInteger(cmd.args);
    if (!mode || !inRange(*mode, 0, 2)) return Reply::refused(ErrorCode::OutOfRange);
    // Setting the present mode again is accepted without counting or writing a set.
    if (*mode == params_.get("LFT")) return Reply::accepted();
    // At 65535 further changes are refused, so the counter never wraps.
    if (params_.get("TCR") >= CounterLimit) return Reply::refused(ErrorCode::CounterOverflow);
    params_.set("TCR", params_.get("TCR") + 1);
    // LFT and TCR change before encoding, so the new user set holds the mode and the counter of
    // this change.
    params_.set("LFT", static_cast<std::int32_t>(*mode));
    alibi_.addUserSet(encodeCalibrationSet(params_, params_.get("TCR"), clock_.now(nowMs)));
    return Reply::accepted();
}

// The code of a refused command is reported once; a fault condition as long as it lasts.
Reply Device::onError(const Command& cmd, std::int64_t nowMs)
{
    if (!cmd.query) return Reply::refused(ErrorCode::WriteProtected);
    // Order of precedence: a forced fault first, then the last refused command's code (cleared by
    // this read), then the measurement's condition; 0 when none applies.
    int code = faults_.forcedError;
    if (code == 0) code = std::exchange(commandError_, 0);
    if (code == 0) code = measure(nowMs).condition;
    return Reply::text(std::to_string(code));
}

Reply Device::onTime(const Command& cmd, std::int64_t nowMs)
{
    DateTime now = clock_.now(nowMs);
    if (cmd.query) return Reply::text(twoDigits(now.hour) + "," + twoDigits(now.minute));
    if (!unlocked_) return Reply::refused(ErrorCode::WrongPassword);
    auto fields = parseIntegerList(cmd.args);
    if (!fields || fields->size() != 2 || !inRange((*fields)[0], 0, 23) || !inRange((*fields)[1], 0, 59))
        return Reply::refused(ErrorCode::OutOfRange);
    // Only hour and minute change; the date comes from the clock's present value.
    now.hour = static_cast<int>((*fields)[0]);
    now.minute = static_cast<int>((*fields)[1]);
    clock_.set(now, nowMs);
    return Reply::accepted();
}

Reply Device::onDate(const Command& cmd, std::int64_t nowMs)
{
    DateTime now = clock_.now(nowMs);
    if (cmd.query)
        return Reply::text(twoDigits(now.day) + "," + twoDigits(now.month) + "," + twoDigits(now.year % 100));
    if (!unlocked_) return Reply::refused(ErrorCode::WrongPassword);
    auto fields = parseIntegerList(cmd.args);
    if (!fields || fields->size() != 3 || !inRange((*fields)[0], 1, 31) || !inRange((*fields)[1], 1, 12) ||
        !inRange((*fields)[2], 0, 99))
        return Reply::refused(ErrorCode::OutOfRange);
    now.day = static_cast<int>((*fields)[0]);
    now.month = static_cast<int>((*fields)[1]);
    // Two-digit years map to 2000..2099: 24 becomes 2024.
    now.year = 2000 + static_cast<int>((*fields)[2]);
    // The ranges above still let through days that do not exist, such as 30 February.
    return clock_.set(now, nowMs) ? Reply::accepted() : Reply::refused(ErrorCode::OutOfRange);
}

} // namespace zw::sim
