#pragma once

#include <string_view>

namespace zw::lang {

// The translation files compiled into the program (generated from the .sil files by the build).
std::string_view mainTableText();
std::string_view headerTableText();

} // namespace zw::lang
