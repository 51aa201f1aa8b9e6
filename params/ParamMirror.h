#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zw {

// The program's copy of the device parameters: what was last read, edited or loaded. Fields are
// named par + mnemonic. Bridge values are counts (100000 counts = 1 mV/V) held as doubles; the
// clock and date fields are bytes with closed ranges.
struct ParamMirror {
    // Information (read only)
    int parTCR = 0, parSUM = 0, parFRS = 0, parERR = 0, parAOV = 0, parSOV = 0, parTAV = 0;
    // Read with every group
    int parPRT = 0;
    double parSZA = 0, parSFA = 0, parAOZ = 0, parAOF = 0;
    // Print setup
    std::string parPST0, parPST1, parPST2;
    std::uint8_t parTMEHour = 0, parTMEMinute = 0, parTMM = 0;
    std::uint8_t parTDTDay = 0, parTDTMonth = 0, parTDTYear = 0;
    int parESC0 = 0, parESC1 = 0, parESC2 = 0, parESC3 = 0, parESC4 = 0;
    int parESC5 = 0, parESC6 = 0, parESC7 = 0, parESC8 = 0, parESC9 = 0;
    int parPID = 0, parPES = 0, parPLB = 0, parPLE = 0;
    // Inputs and buttons
    int parFIN1 = 0, parTDL = 0, parFIN2 = 0, parBFS1 = 0, parBFS2 = 0, parBFL1 = 0, parBFL2 = 0;
    // Scale
    int parSFU = 0, parMAL = 0, parLFT = 0;
    // Setpoints
    int parLIV1Input = 0, parLIV1Output = 0, parLIV1On = 0, parLIV1Off = 0;
    int parLIV2Input = 0, parLIV2Output = 0, parLIV2On = 0, parLIV2Off = 0;
    int parLIV3Input = 0, parLIV3Output = 0, parLIV3On = 0, parLIV3Off = 0;
    int parLIV4Input = 0, parLIV4Output = 0, parLIV4On = 0, parLIV4Off = 0;
    int parMFT = 0, parEPT = 0, parRFT = 0, parTAD = 0;
    // Legal-for-trade setup
    int parENU = 0, parZSE = 0, parZTR = 0, parMDT = 0, parRSN = 0, parDPT = 0, parNOV = 0;
    int parMRA = 0, parMRB = 0, parACA = 0, parACU = 0;
    // Measurement
    int parFMD = 0, parASF = 0, parTAS = 0, parCOF = 0, parICR = 0;
    // Adjustment
    int parCWT = 0;
    double parLDW = 0, parLWT = 0;
    int parLIN1 = 0, parLIN2 = 0, parLIM1 = 0, parLIM2 = 0;
    // UART2
    int parFUB = 0, parEDS = 0, parEDP = 0, parED1 = 0, parED2 = 0, parEDC = 0;

    std::uint8_t ParamGroup = 0; // page group 1..9 of the last Read/Write button, 0 all
    // Per page group 1..9 (index 0 unused): the first query its last read got no usable answer to,
    // empty when that read was whole. The group's fields then hold older values than the device's.
    std::array<std::string, 10> MissedQuery;
    // Per page group 1..9 (index 0 unused): read from a device since the program started.
    std::array<bool, 10> GroupRead{};
    bool AdjustPending = false;    // the next write also sends the adjustment values
    std::string UnitText = "    "; // unit of ENU for the printout

    bool operator==(const ParamMirror&) const = default;
};

} // namespace zw
