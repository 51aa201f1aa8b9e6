/*
 * Turns raw alibi-memory bytes into calibration sets and print records, then into the fixed-column
 * lines of the reader's list and record files. The decoders return nothing when a record's date
 * bytes read 255, and they mark each record's XOR checksum as matching or not. The line builders
 * take a decoded record plus the identification and time texts the caller supplies. The file
 * helpers validate the typed start number, name the record files and wrap the list lines under a
 * bracketed version title.
 */
#include "files/AlibiRecords.h"

#include "files/IntegerText.h"
#include "files/TextLines.h"
#include "panel/Version.h"

#include <algorithm>
#include <cstdio>

namespace zw {

namespace {

// One label for each of the fourteen words, in record order; calibrationLines indexes this with
// the word's position, so the count must stay equal to CalibrationSet::words.
constexpr const char* WordLabels[] = {
    " SZA          :  ", " SFA          :  ", " LDW          :  ", " LWT          :  ", " NOV          :  ",
    " CWT          :  ", " MRA          :  ", " MRB          :  ", " LIN1         :  ", " LIM1         :  ",
    " LIN2         :  ", " LIM2         :  ", " ACA          :  ", " ACU          :  "};
// Likewise one label for each of the seven single-byte settings.
constexpr const char* ByteLabels[] = {
    " LFT          :  ", " DPT          :  ", " MDT          :  ", " ZSE          :  ",
    " ZTR          :  ", " ENU          :  ", " RSN          :  "};

// Offsets in a calibration set: the checksum at 65 is the XOR of bytes 0..64, and the five time
// bytes start at 66.
constexpr std::size_t CalibrationChecksum = 65;
constexpr std::size_t CalibrationTime = 66;
// In a print record the checksum at 15 is the XOR of bytes 0..14.
constexpr std::size_t PrintChecksum = 15;

std::string format(const char* pattern, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string twoDigits(int value)
{
    return format("%02d", value);
}

// The device keeps two digits of the year.
std::string yearText(int year)
{
    // Year 5 gives "2005" and 23 gives "2023"; the range is not checked, so a byte of 123 would
    // give "20123".
    return (year < 10 ? "200" : "20") + std::to_string(year);
}

std::string alignRight(const std::string& text, std::size_t width)
{
    // Pads on the left only: a text already as wide as width, or wider, comes back uncut.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::uint8_t xorOf(const std::uint8_t* bytes, std::size_t count)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum ^= bytes[i];
    return sum;
}

// Year, month, day, hour, minute in five bytes; 255 in a date byte marks erased memory.
std::optional<RecordTime> timeAt(const std::uint8_t* bytes)
{
    // Only the three date bytes are tested; the hour and minute bytes are taken as they are.
    if (bytes[0] == 255 || bytes[1] == 255 || bytes[2] == 255) return std::nullopt;
    return RecordTime{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
}

} // namespace

int HEX2BCD2(std::uint8_t low, std::uint8_t high)
{
    // Plain binary, least significant byte first: low 0x34 and high 0x12 give 4660, in the range
    // 0..65535.
    return high * 256 + low;
}

int HEX2BCD3(std::uint8_t low, std::uint8_t middle, std::uint8_t high)
{
    const int value = (high << 16) | (middle << 8) | low;
    // Bit 7 of the high byte is the sign: 0xFF, 0xFF, 0xFF give 16777215 - 16777216 = -1, while a
    // high byte of 0x7F stays positive.
    return (high & 0x80) != 0 ? value - (1 << 24) : value;
}

int HEX2BCD4(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    const std::uint32_t value = static_cast<std::uint32_t>(b3) << 24 | static_cast<std::uint32_t>(b2) << 16 |
                                static_cast<std::uint32_t>(b1) << 8 | b0;
    // The four bytes are assembled unsigned and read back as 32-bit two's complement, so FF FF FF
    // FF gives -1.
    return static_cast<std::int32_t>(value);
}

std::optional<CalibrationSet> decodeCalibrationSet(const std::uint8_t* r)
{
    // The date is checked before anything else, so an erased set yields nothing rather than a set
    // of 255s.
    const auto time = timeAt(r + CalibrationTime);
    if (!time) return std::nullopt;
    CalibrationSet set;
    set.counter = HEX2BCD2(r[0], r[1]);
    for (std::size_t i = 0; i < set.words.size(); ++i) {
        // The words sit at offsets 2, 6, … 54, four bytes each with the low byte first; the
        // settings follow at 58..64.
        const std::uint8_t* w = r + 2 + 4 * i;
        set.words[i] = HEX2BCD4(w[0], w[1], w[2], w[3]);
    }
    for (std::size_t i = 0; i < set.bytes.size(); ++i) set.bytes[i] = r[58 + i];
    set.checksum = r[CalibrationChecksum];
    set.checksumOk = xorOf(r, CalibrationChecksum) == r[CalibrationChecksum];
    set.time = *time;
    return set;
}

std::optional<PrintRecord> decodePrintRecord(const std::uint8_t* r)
{
    // The date bytes of a print record sit at offsets 3..7, directly after the three-byte print
    // number.
    const auto time = timeAt(r + 3);
    if (!time) return std::nullopt;
    PrintRecord record;
    // Print records keep their numbers most significant byte first.
    record.printNumber = HEX2BCD3(r[2], r[1], r[0]);
    record.time = *time;
    // Gross at 8..10 and tare at 11..13, both high byte first and signed 24 bits.
    record.gross = HEX2BCD3(r[10], r[9], r[8]);
    record.tare = HEX2BCD3(r[13], r[12], r[11]);
    // Byte 14 packs the unit into its high nibble and the decimals into its low nibble: 0x23 means
    // kg with three places.
    record.unit = r[14] >> 4;
    record.decimals = r[14] & 0x0F;
    record.checksum = r[PrintChecksum];
    record.checksumOk = xorOf(r, PrintChecksum) == r[PrintChecksum];
    return record;
}

std::vector<std::string> calibrationLines(const CalibrationSet& set, int setNo, int currentSet,
                                          const std::string& idnText, const std::string& now)
{
    const RecordTime& t = set.time;
    std::vector<std::string> lines{
        setNo == 0 ? std::string("KVR calibration set :")
                   : "User calibration set " + std::to_string(setNo) + " :",
        "CAL_Set Index  (0...32) =  " + format("%2d", currentSet),
        "Identification String :  " + idnText,
        " Time / Date :    " + twoDigits(t.hour) + "." + twoDigits(t.minute) + "   /  " + twoDigits(t.day) +
            "." + twoDigits(t.month) + "." + yearText(t.year),
        " cal. counter :  " + std::to_string(set.counter),
    };
    for (std::size_t i = 0; i < set.words.size(); ++i)
        lines.push_back(WordLabels[i] + std::to_string(set.words[i]));
    for (std::size_t i = 0; i < set.bytes.size(); ++i)
        lines.push_back(ByteLabels[i] + std::to_string(set.bytes[i]));
    // A mismatch prints NOK, and the stored checksum byte is listed either way.
    lines.push_back((set.checksumOk ? " CheckSum  OK : " : " CheckSum NOK : ") +
                    std::to_string(set.checksum));
    lines.push_back("  ");
    lines.push_back(" actual time :  " + now);
    lines.push_back(std::string(60, '-'));
    return lines;
}

std::vector<std::string> printHeadingLines(const std::string& now, const std::string& idnText,
                                           int currentRecord)
{
    const std::string dashes(70, '-');
    return {dashes,
            " Actual time           :   " + now,
            " Identification String :  " + idnText,
            dashes,
            "  ",
            " Printer_Data_Number  (33...8032)  =  " + format("%2d", currentRecord),
            "  ",
            " Print     ZW3185   Print           Print       Gross             Tare         Check  ",
            " data      Print ",
            " Nb.:      Nb.:       Date            Time        Value             Value        Sum    ",
            "  "};
}

std::string weightText(int raw, int decimals)
{
    std::string digits;
    // Only 1..6 places are scaled. For raw -12345 with 3 places, the magnitude is 12345,
    // 12345/1000 = 12 and 12345%1000 = 345, giving "-12.345". The magnitude is taken in long long,
    // so negating the lowest int cannot overflow.
    if (decimals >= 1 && decimals <= 6) {
        int scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        const long long magnitude = raw < 0 ? -static_cast<long long>(raw) : raw;
        char text[32];
        std::snprintf(text, sizeof text, "%s%lld.%0*lld", raw < 0 ? "-" : "", magnitude / scale, decimals,
                      magnitude % scale);
        digits = text;
    } else {
        // No scaling outside 1..6 places; the places are still written.
        digits = std::to_string(raw);
        // For example raw 5 with 8 places gives "5.00000000": the places are written but not
        // scaled.
        if (decimals > 0) digits += "." + std::string(decimals, '0');
    }
    return alignRight(digits, 6);
}

std::string unitText(int unit)
{
    // Unit 0 or any value above 4 shows as "no ".
    switch (unit) {
    case 1: return "g  ";
    case 2: return "kg ";
    case 3: return "t  ";
    case 4: return "lbs";
    default: return "no ";
    }
}

std::string noPrintDataLine(int n)
{
    // %.4d gives at least four digits, so record 33 shows as "0033".
    return " " + format("%.4d", n) + "     " + "  no print data available";
}

std::string printRecordLine(int n, const PrintRecord& r)
{
    const RecordTime& t = r.time;
    // The blanks in front of each value end it in the same column whatever the widths of the print
    // number (at least five digits) and of the value (at least six characters): five blanks in front
    // of a six-character value after a five-digit print number, fewer when either is wider.
    const std::string printNumber = format("%.5d", r.printNumber);
    const std::string unit = " " + unitText(r.unit) + "    ";
    // The gross field is 16 minus the print number's width: a five-digit number leaves 11, which
    // puts five blanks before a six-character gross, and a six-character "-00001" leaves 10. The
    // min keeps the subtraction from wrapping below zero.
    const std::size_t grossEnd = 16 - std::min<std::size_t>(printNumber.size(), 16);
    return " " + format("%.4d", n) + "     " + printNumber + "     " + twoDigits(t.day) + "." +
           twoDigits(t.month) + "." + yearText(t.year) + "    " + "  " + twoDigits(t.hour) + "." +
           twoDigits(t.minute) + "    " + alignRight(weightText(r.gross, r.decimals), grossEnd) + unit +
           alignRight(weightText(r.tare, r.decimals), 11) + unit + (r.checksumOk ? "OK " : "Not OK ") +
           std::to_string(r.checksum);
}

std::optional<int> printStartNumber(std::string_view text)
{
    // Text that is not an integer becomes 9999, which lies outside 33..8032, so it is refused just
    // as 32 or 8033 would be.
    const int n = parseIntegerText(text).value_or(9999);
    if (n < FirstPrintRecord || n > LastPrintRecord) return std::nullopt;
    return n;
}

std::string timeDateText(int hour, int minute, int day, int month, int year, std::string_view separator)
{
    // The year is written here in four digits, unlike the two digits the records store.
    return twoDigits(hour) + std::string(separator) + twoDigits(minute) + ",  " + twoDigits(day) + "." +
           twoDigits(month) + "." + format("%04d", year);
}

std::string calDataFileName(int setNo, int serialNumber)
{
    return "prt/Cal_data_" + std::to_string(setNo) + "_FNB_" + std::to_string(serialNumber) + ".txt";
}

std::string printRecordFileName(int firstRecord)
{
    return "prt/Print_record_" + std::to_string(firstRecord) + ".txt";
}

int printRecordFileNumber(int firstRecord, int recordsRead)
{
    // Past counts the requests from firstRecord through 8032. A start of 7900 gives 133, fewer
    // than 200, so the file is named 33 - 133 = -100, the same start readPrintRecords moves to
    // when it wraps.
    const int past = LastPrintRecord + 1 - firstRecord; // the request that runs past the last
    return past < recordsRead ? FirstPrintRecord - past : firstRecord;
}

std::string calDataFileText(const std::vector<std::string>& listLines)
{
    // An empty line, the bracketed version title and another empty line come before the list; an
    // empty last line follows it.
    std::vector<std::string> lines{"", std::string(" [Calibration data record file  ") + VersionText + "]",
                                   ""};
    lines.insert(lines.end(), listLines.begin(), listLines.end());
    lines.emplace_back();
    return joinLines(lines);
}

std::string printRecordFileText(const std::string& headline, const std::vector<std::string>& listLines)
{
    // The print record file also carries the operator's headline in brackets, below the version
    // title.
    std::vector<std::string> lines{"", std::string(" [Print record data file  ") + VersionText + "]",
                                   " [" + headline + "]", ""};
    lines.insert(lines.end(), listLines.begin(), listLines.end());
    lines.emplace_back();
    return joinLines(lines);
}

} // namespace zw
