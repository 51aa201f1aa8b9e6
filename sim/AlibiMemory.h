#pragma once

#include "sim/DeviceClock.h"
#include "sim/ParameterTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace zw::sim {

inline constexpr std::size_t CalibrationRecordSize = 72;
inline constexpr std::size_t PrintRecordSize = 17;

struct PrintEntry {
    std::int32_t printNumber = 0;
    DateTime when;
    std::int32_t gross = 0; // divisions
    std::int32_t tare = 0;
    int unit = 0;     // unit code as ENU
    int decimals = 0; // decimal places as DPT
};

// Calibration set: counter, the adjustment parameters (LSB first), an XOR checksum over bytes
// 0..64, then year, month, day, hour, minute.
std::string encodeCalibrationSet(const ParameterSet& p, int counter, const DateTime& when);
// Print record: print number, date and time, gross, tare (MSB first), unit and decimals in one
// byte, an XOR checksum over bytes 0..14.
std::string encodePrintRecord(const PrintEntry& entry);

// The legal-for-trade memory: calibration sets 0 (factory) and 1..32 (user), print records
// 33..8032 written as a ring.
class AlibiMemory {
public:
    static constexpr int LastUserSet = 32;
    static constexpr int FirstPrintRecord = 33;
    static constexpr int LastPrintRecord = 8032;

    // A memory with the life of a scale behind it: the factory set, three user sets and forty
    // print records, matching the counters of factoryParameters().
    static AlibiMemory withHistory(const ParameterSet& current);

    void writeFactorySet(std::string record);
    // Writes the next user set (after 32 the ring starts again at 1); it becomes the current one.
    int addUserSet(std::string record);
    int currentSet() const { return currentSet_; }
    // Returns the record number written.
    int addPrintRecord(const PrintEntry& entry);
    // The number of the last print record written, 0 when there is none.
    int lastPrintRecord() const { return lastPrint_; }
    void clearPrintRecords();
    // Replaces the print records with count records (at most the 8000 the ring holds) of varied
    // weights, tares, units and decimals, print numbers 1..count: a memory to demonstrate with.
    void fillPrintRecords(int count);
    // Record n (0..8032) as stored; absent records read as erased memory, every byte 255.
    std::string record(int n) const;

private:
    std::array<std::string, LastUserSet + 1> sets_;
    std::map<int, std::string> prints_;
    int currentSet_ = 0;
    int lastPrint_ = 0;
};

} // namespace zw::sim
