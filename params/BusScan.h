#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

struct Context;

// ScanTarget value that stands for every address of the bus.
inline constexpr std::uint8_t ScanAllAddresses = 'b';

// What the last probes found on the bus.
struct BusState {
    // Result of the last probe of each address (0..31 used): 1 the device there confirmed it, -1
    // something else answered, 0 silence. Kept from scan to scan: a grid click probes one address only.
    std::array<int, 100> BusTable{};
    // The one address to probe, or ScanAllAddresses.
    std::uint8_t ScanTarget = ScanAllAddresses;
};

// The window caption without a selected device, and with the device at adr and its identification.
inline constexpr const char* WindowCaption = "ZW3185_Panel";
std::string selectedCaption(int adr, std::string_view idnText);

// Probes the addresses of ScanTarget, shows the results in BusGrid1 and connects the selected device.
// Mode 1 first tells every device on the line, at each rate, the rate and parity chosen in the
// Communication group; mode 0 does not.
void BusScan(Context& context, int mode);

// Gives the selected device the address typed in NADR, stores it there and scans the bus again.
void ChangeAddress(Context& context);

void BusScan1Click(Context& context, std::string_view sender);
// A click on a grid cell selects the address of that cell (column x 8 + row).
void BusGrid1Click(Context& context, std::string_view sender);
void newADR1Click(Context& context, std::string_view sender);

} // namespace zw
