#pragma once

#include <array>
#include <string>

namespace zw {

// State of the link to the selected device, shared by every device operation.
struct LinkState {
    bool CommActive = false; // while false every write returns 0 and every read its no-answer result
    int DeviceAddress = 31;  // selected device 0..31
    int ReadTimeout = 2400;  // answer time-out of the reads, ms (500 while connecting)
    int CommErrorCount = 0;  // consecutive link errors
    int BaudRate = 9600;     // baud rate of the last open; scales the write waits
    int SavedCOF = 0;        // the device's own output format, read at connect
    // Reads that got no usable answer (time-out, refusal, garbled answer, link inactive). A caller
    // that needs a whole set read zeroes it first and checks it after.
    int ReadFailures = 0;

    static constexpr int RxSize = 81;
    static constexpr int MeasSize = 151;
    std::array<char, RxSize> RxBuffer{};
    std::array<unsigned char, RxSize> UrdBuffer{};
    std::array<unsigned char, MeasSize> MeasBuffer{};
    int RxIndex = 0;
    int MeasIndex = 0;
    // An answer ended with CR and the LF the device sends after it may still be on the line. The
    // next answer must not begin with it: at 1200 Bd that LF arrives after the next purge.
    bool LineEndPending = false;
};

// Port settings as chosen in the Communication group and the setup file.
struct PortSettings {
    int ComPortNumber = 1; // 1..30
    int BaudSetting = 9600;
    int ParitySetting = 1; // 0 none, 1 even
    bool PortOpen = false; // the last open succeeded
    // A device path that replaces the COM number's (the command line's --port PATH); empty: none.
    std::string DevicePath;
};

inline constexpr const char* NoIdentification = "ZW3185,------,P00";

// Identification of the selected device.
struct Identity {
    std::string IdnText = NoIdentification; // at most 43 characters
    int SerialNumber = 0;
    int FirmwareVersion = 0;
    int IdnVersion = 0; // some selections are limited below 73
};

} // namespace zw
