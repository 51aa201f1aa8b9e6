// The alibi record decoders and the list lines on any record bytes: both record lengths, every unit
// code and decimal count, absent dates, wrong checksums.
#include "files/AlibiRecords.h"

#include <array>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, 81> record{}; // as large as the transport's record buffer
    std::memcpy(record.data(), data, std::min(size, record.size()));
    if (auto set = zw::decodeCalibrationSet(record.data()))
        zw::calibrationLines(*set, record[80] % 33, record[79] % 33, "ZW3185,0012345,P73", "07:30,  13.12.2026");
    if (auto print = zw::decodePrintRecord(record.data())) zw::printRecordLine(33 + record[80] * 31, *print);
    zw::printStartNumber(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 8)));
    return 0;
}
