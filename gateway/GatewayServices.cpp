/*
 * Backs the service's dialogs with standard error: information is logged trimmed, and every
 * question is logged with the answer no and refused.
 */
#include "gateway/GatewayServices.h"

#include "params/NumberText.h"

#include <cstdio>

namespace zw::gateway {

void logLine(std::string_view text)
{
    std::fprintf(stderr, "zw3185-gateway: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

void LogDialogs::information(std::string_view text)
{
    logLine(trimmed(text));
}

bool LogDialogs::question(std::string_view text, bool)
{
    logLine(std::string(trimmed(text)) + " no");
    return false;
}

} // namespace zw::gateway
