/*
 * Writes the simulator's trace. Each call to line appends one text line holding the time, the
 * direction and the bytes as traceText renders them, then flushes it. If the file failed to open,
 * every line call does nothing.
 */
#include "sim/Trace.h"

namespace zw::sim {

std::string traceText(std::string_view bytes)
{
    std::string text;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127) {
            text += c;
        } else {
            // Four characters for "<XX>" plus the terminating null.
            char code[5];
            std::snprintf(code, sizeof code, "<%02X>", b);
            text += code;
        }
    }
    return text;
}

TraceFile::TraceFile(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

TraceFile::~TraceFile()
{
    if (file_) std::fclose(file_);
}

void TraceFile::line(std::int64_t ms, std::string_view direction, std::string_view bytes)
{
    if (!file_) return;
    std::fprintf(file_, "%lld %.*s %s\n", static_cast<long long>(ms), static_cast<int>(direction.size()),
                 direction.data(), traceText(bytes).c_str());
    std::fflush(file_);
}

} // namespace zw::sim
