#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zw {

// State of the link to the selected device, shared by every device operation.
struct LinkState {
    bool CommActive = false; // while false every write returns 0 and every read its no-answer result
    int DeviceAddress = 31;  // selected device 0..31
    int ReadTimeout = 2400;  // answer time-out of the reads, ms (500 while connecting)
    int CommErrorCount = 0;  // consecutive link errors
    int BaudRate = 9600;     // baud rate of the last open; scales the write waits
    // The device's own output format, read at connect; none while it is unknown (no usable answer
    // to "COF?"): an unknown format is neither given back nor remembered.
    std::optional<int> SavedCOF;
    // Counts the connects: what the program keeps of one device belongs to the connection it was
    // taken in, and another connect (the same address may hold another device) makes it stale.
    int Connection = 0;
    // Reads that got no usable answer (time-out, refusal, garbled answer, link inactive). A caller
    // that needs a whole set read zeroes it first and checks it after.
    int ReadFailures = 0;
    // The link was ended by a stop request, not lost: the device is there and still runs at the
    // program's settings until it is let go.
    bool Stopped = false;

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
    std::int64_t LineEndAtMs = 0; // when that CR was taken
};

// Time of one character on the line, rounded up to whole milliseconds: start bit, 8 data bits,
// parity bit, stop bit.
inline std::int64_t charTimeMs(int baudRate)
{
    const int baud = baudRate > 0 ? baudRate : 9600;
    return (11 * 1000 + baud - 1) / baud;
}

// The LF after the last CR, if the device sends one at all, has arrived by now: a device that ends
// its answers with CR alone leaves nothing to pass over.
inline bool lineEndOverdue(const LinkState& link, std::int64_t nowMs)
{
    return nowMs - link.LineEndAtMs > charTimeMs(link.BaudRate);
}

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
