#pragma once

namespace zw {

// Shown in the status line and written into the program's files.
inline constexpr const char* VersionText = " ZW3185_Panel  V1.0.8";

} // namespace zw
