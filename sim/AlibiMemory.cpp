/*
 * Builds and holds the byte images of a legal-for-trade memory. Calibration records are packed
 * from named parameters and print records from PrintEntry fields, and each ends with an XOR of the
 * bytes before it. The object keeps the factory set in slot 0 and user sets in a ring of slots
 * 1..32 led by currentSet_. Print records sit in a map keyed 33..8032, with lastPrint_ as the
 * ring's head. record() is the one read path; it turns any slot never written into erased bytes.
 * withHistory and fillPrintRecords fill the memory only through the same write methods.
 */
#include "sim/AlibiMemory.h"

namespace zw::sim {

namespace {

// The order of both lists is the record's byte order. 2 counter bytes plus 14 words of 4 bytes
// make 58, and the 7 single bytes bring it to 65. Reordering moves every field and the checksum.
constexpr const char* CalibrationWords[] = {"SZA", "SFA",  "LDW",  "LWT",  "NOV",  "CWT", "MRA",
                                            "MRB", "LIN1", "LIM1", "LIN2", "LIM2", "ACA", "ACU"};
constexpr const char* CalibrationBytes[] = {"LFT", "DPT", "MDT", "ZSE", "ZTR", "ENU", "RSN"};

char low8(std::int64_t value)
{
    // Going through unsigned keeps the two's complement low byte of a negative value: -7 gives
    // 0xF9.
    return static_cast<char>(static_cast<std::uint64_t>(value) & 0xFF);
}

void appendLsbFirst(std::string& out, std::int64_t value, int bytes)
{
    // Byte 0 holds the lowest 8 bits: 0x1234 over 2 bytes gives 34 12.
    for (int i = 0; i < bytes; ++i) out += low8(value >> (8 * i));
}

void appendMsbFirst(std::string& out, std::int64_t value, int bytes)
{
    // Byte 0 holds the highest of the requested bytes: 0x1234 over 3 bytes gives 00 12 34.
    for (int i = bytes - 1; i >= 0; --i) out += low8(value >> (8 * i));
}

char xorOf(const std::string& bytes)
{
    // Starting at 0 and XOR-ing every byte lets a reader check the record by XOR-ing up to and
    // including this byte, which yields 0.
    char sum = 0;
    for (char c : bytes) sum = static_cast<char>(sum ^ c);
    return sum;
}

void appendDateTime(std::string& out, const DateTime& when)
{
    // Only two year digits are kept: 2024 is stored as 24.
    out += low8(when.year % 100);
    out += low8(when.month);
    out += low8(when.day);
    out += low8(when.hour);
    out += low8(when.minute);
}

std::string erased(std::size_t size)
{
    return std::string(size, '\xFF');
}

} // namespace

std::string encodeCalibrationSet(const ParameterSet& p, int counter, const DateTime& when)
{
    std::string record;
    appendLsbFirst(record, counter, 2);
    for (const char* name : CalibrationWords) appendLsbFirst(record, p.get(name), 4);
    for (const char* name : CalibrationBytes) record += low8(p.get(name));
    // The checksum covers bytes 0..64 and sits at 65. The date fills 66..70 and the NUL is byte
    // 71, giving the 72 of CalibrationRecordSize.
    record += xorOf(record);
    appendDateTime(record, when);
    record += '\0';
    return record;
}

std::string encodePrintRecord(const PrintEntry& entry)
{
    std::string record;
    appendMsbFirst(record, entry.printNumber, 3);
    appendDateTime(record, entry.when);
    appendMsbFirst(record, entry.gross, 3);
    appendMsbFirst(record, entry.tare, 3);
    // Unit in the high nibble, decimals in the low: unit 2 with 3 decimals gives 0x23.
    record += low8((entry.unit << 4) | (entry.decimals & 0x0F));
    // 3+5+3+3+1 bytes put the checksum at byte 15; with the NUL the record is 17 bytes,
    // PrintRecordSize.
    record += xorOf(record);
    record += '\0';
    return record;
}

AlibiMemory AlibiMemory::withHistory(const ParameterSet& current)
{
    AlibiMemory memory;
    ParameterSet factory = current;
    // The factory set differs from the current one only in these three values and carries counter
    // 0.
    factory.set("LFT", 0);
    factory.set("LDW", 0);
    factory.set("LWT", 200000);
    memory.writeFactorySet(encodeCalibrationSet(factory, 0, {2023, 11, 20, 10, 15}));

    // Counter 1: into OIML mode; 2: into NTEP mode; 3: back to industrial mode.
    const DateTime userDates[] = {{2024, 2, 12, 9, 30}, {2024, 6, 3, 14, 5}, {2024, 9, 17, 11, 48}};
    ParameterSet user = current;
    for (int counter = 1; counter <= 3; ++counter) {
        // Counter 1 gives LFT 1 and LDW lowered by 300. Counter 2 gives LFT 2 and 150 less.
        // Counter 3 gives LFT 0 with the current LDW, so the last set matches the present
        // parameters.
        user.set("LFT", counter % 3);
        user.set("LDW", current.get("LDW") - 150 * (3 - counter));
        memory.addUserSet(encodeCalibrationSet(user, counter, userDates[counter - 1]));
    }

    // One record per counted print, so lastPrintRecord() and PID agree: PID 40 gives records
    // 33..72.
    for (int i = 0; i < current.get("PID"); ++i) {
        PrintEntry entry;
        entry.printNumber = i + 1;
        // For i = 9 this gives day 3, 09:03, gross 800 + 1233 = 2033 and, as 9 is a multiple of 3,
        // tare 125.
        entry.when = {2024, 12, 2 + i / 8, 8 + i % 8, (i * 7) % 60};
        entry.gross = 800 + (i * 137) % 1900;
        entry.tare = i % 3 == 0 ? 125 : 0;
        entry.unit = current.get("ENU");
        entry.decimals = current.get("DPT");
        memory.addPrintRecord(entry);
    }
    return memory;
}

void AlibiMemory::writeFactorySet(std::string record)
{
    sets_[0] = std::move(record);
}

int AlibiMemory::addUserSet(std::string record)
{
    // 0 (nothing written yet) becomes 1, and 32 wraps to 1, overwriting the oldest user set.
    currentSet_ = currentSet_ % LastUserSet + 1;
    sets_[currentSet_] = std::move(record);
    return currentSet_;
}

int AlibiMemory::addPrintRecord(const PrintEntry& entry)
{
    // The first print and the one after 8032 both go to 33, so the ring overwrites its oldest
    // record.
    lastPrint_ = lastPrint_ == 0 || lastPrint_ == LastPrintRecord ? FirstPrintRecord : lastPrint_ + 1;
    prints_[lastPrint_] = encodePrintRecord(entry);
    return lastPrint_;
}

void AlibiMemory::clearPrintRecords()
{
    // Calibration sets are left as they are.
    prints_.clear();
    lastPrint_ = 0;
}

void AlibiMemory::fillPrintRecords(int count)
{
    clearPrintRecords();
    // Capped at 8000 records so the ring never wraps and print numbers stay 1..count in order.
    for (int i = 0; i < count && i <= LastPrintRecord - FirstPrintRecord; ++i) {
        PrintEntry entry;
        entry.printNumber = i + 1;
        entry.when = {2025, 1 + (i / 280) % 12, 1 + (i / 10) % 28, 6 + i % 12, (i * 7) % 60};
        entry.unit = 1 + (i / 25) % 4;
        entry.decimals = (i / 5) % 4;
        // Now and then an unloaded scale shows a little below zero.
        entry.gross = i % 17 == 16 ? -(i % 9) : 200 + (i * 7919) % 150000;
        entry.tare = i % 3 == 0 ? 0 : 50 + (i * 37) % 5000;
        addPrintRecord(entry);
    }
}

std::string AlibiMemory::record(int n) const
{
    // n below 33 indexes sets_ directly, so callers must keep n at 0 or above; Device checks
    // 0..8032. An unwritten set reads as 72 erased bytes, an unwritten print record as 17.
    if (n < FirstPrintRecord) return sets_[n].empty() ? erased(CalibrationRecordSize) : sets_[n];
    auto it = prints_.find(n);
    return it == prints_.end() ? erased(PrintRecordSize) : it->second;
}

} // namespace zw::sim
