#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

inline constexpr const char* SetupFileName = "ZW3185_panel.ini";

// The settings the setup file carries from one run to the next, after its bad-value rules.
struct SetupFileValues {
    int ComPortNumber = 1;  // 1..30
    int BaudRate = 9600;    // one of the six rates
    int DeviceAddress = 31; // 0..89 is taken as written
    int ParitySetting = 1;  // 0 none, 1 even
    int InternalLevel = 1;
    int IdnVersion = 10;                    // the device version written last time
    int LanguageSetting = 1;                // 1..6
    std::optional<std::string> ParFileName; // absent: keep the current path
    std::optional<std::string> DatFileName;
    // The value lines that were there but not taken, each as its setting, the text and the default
    // that stands in its place: "baud rate \"14400\" -> 9600".
    std::vector<std::string> replaced;
};

// Reads the 20-line file. Lines may end in CR LF or LF; a missing or bad value line gives that
// line's default; the comment lines are skipped unread.
SetupFileValues parseSetupFile(std::string_view text);

struct SetupFileContent {
    int ComPortNumber;
    int BaudRate;
    int DeviceAddress;
    int ParitySetting;
    int InternalLevel;
    int FirmwareVersion;
    int LanguageSetting;
    std::string ParFileName;
    std::string DatFileName;
};

// The 20 lines, each closed by CR LF.
std::string formatSetupFile(const SetupFileContent& content);

} // namespace zw
