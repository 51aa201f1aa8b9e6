#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Byte-to-integer conversions of the alibi records, least significant byte first.
int HEX2BCD2(std::uint8_t low, std::uint8_t high);                      // unsigned 16 bits
int HEX2BCD3(std::uint8_t low, std::uint8_t middle, std::uint8_t high); // signed 24 bits
int HEX2BCD4(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

inline constexpr std::size_t CalibrationSetBytes = 72;
inline constexpr std::size_t PrintRecordBytes = 17;
inline constexpr int LastCalibrationSet = 32;
inline constexpr int FirstPrintRecord = 33;
inline constexpr int LastPrintRecord = 8032;

// A record as the device stored it, and when.
struct RecordTime {
    int year = 0; // two digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// A calibration set: the counter, fourteen 32-bit adjustment values, seven single-byte settings.
struct CalibrationSet {
    int counter = 0;
    std::array<int, 14> words{};
    std::array<int, 7> bytes{};
    int checksum = 0;
    bool checksumOk = false;
    RecordTime time;
};

// A print record: the device's print number, when it printed, gross and tare in display steps.
struct PrintRecord {
    int printNumber = 0;
    RecordTime time;
    int gross = 0;
    int tare = 0;
    int unit = 0;     // 1 g, 2 kg, 3 t, 4 lbs
    int decimals = 0; // 0..15
    int checksum = 0;
    bool checksumOk = false;
};

// Erased memory reads 255; a record without a date was never written. Nothing when it is absent.
std::optional<CalibrationSet> decodeCalibrationSet(const std::uint8_t* record);
std::optional<PrintRecord> decodePrintRecord(const std::uint8_t* record);

// The list lines of a calibration set: setNo as selected, currentSet the device's current index,
// now the current time as timeDateText gives it.
std::vector<std::string> calibrationLines(const CalibrationSet& set, int setNo, int currentSet,
                                          const std::string& idnText, const std::string& now);
inline constexpr const char* NoCalibrationLine = " no calibration data available  or  no answer";

// The lines above the print records; currentRecord is the device's last print record.
std::vector<std::string> printHeadingLines(const std::string& now, const std::string& idnText,
                                           int currentRecord);
// The line of record n, and the line of a record n that is absent or did not come.
std::string printRecordLine(int n, const PrintRecord& record);
std::string noPrintDataLine(int n);
// A gross or tare value with its decimals, right-aligned in six characters.
std::string weightText(int raw, int decimals);
std::string unitText(int unit);

// The first print record to read as typed: nothing when it is no number in 33..8032.
std::optional<int> printStartNumber(std::string_view text);
inline constexpr const char* WrongNumberMessage = "The number is wrong,the right number is in 33...8032";

// "hh:mm,  dd.mm.yyyy" with the given time separator.
std::string timeDateText(int hour, int minute, int day, int month, int year, std::string_view separator);

// Record files, below the program directory.
std::string calDataFileName(int setNo, int serialNumber);
std::string printRecordFileName(int firstRecord);
// The number a reading of recordsRead records from firstRecord names its file after: the first
// record, or where the numbers run on from 33 after 8032, the start that leads to 33 at that
// request (8000 gives 0).
int printRecordFileNumber(int firstRecord, int recordsRead);
// The whole file around the list's lines, CR LF line ends.
std::string calDataFileText(const std::vector<std::string>& listLines);
std::string printRecordFileText(const std::string& headline, const std::vector<std::string>& listLines);

} // namespace zw
