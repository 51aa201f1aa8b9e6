#pragma once

#include <optional>
#include <string_view>

namespace zw::gateway {

// The Measure page's scale buttons, as MQTT command words and as Modbus coils 0 ... 3.
enum class ScaleCommand { Zero = 0, Tare = 1, Gross = 2, Net = 3 };

inline constexpr int ScaleCommandCount = 4;

std::string_view commandName(ScaleCommand command);
// "zero", "tare", "gross", "net" (surrounding blanks and a line end allowed); nothing for any other.
std::optional<ScaleCommand> commandNamed(std::string_view text);

} // namespace zw::gateway
