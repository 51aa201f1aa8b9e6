/*
 * Maps scale commands to MQTT words and back. Both functions rely on the order of Names matching
 * the enum's values.
 */
#include "gateway/ScaleCommand.h"

#include "params/NumberText.h"

#include <array>

namespace zw::gateway {

namespace {
constexpr std::array<std::string_view, ScaleCommandCount> Names{"zero", "tare", "gross", "net"};
}

std::string_view commandName(ScaleCommand command)
{
    return Names[static_cast<int>(command)];
}

std::optional<ScaleCommand> commandNamed(std::string_view text)
{
    text = trimmed(text);
    // The comparison is exact and case-sensitive once the text is trimmed.
    for (int i = 0; i < ScaleCommandCount; ++i)
        if (text == Names[i]) return static_cast<ScaleCommand>(i);
    return std::nullopt;
}

} // namespace zw::gateway
