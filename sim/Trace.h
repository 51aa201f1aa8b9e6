#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zw::sim {

// Bytes for a trace line: printable ASCII as is, every other byte as <XX> in upper-case hex.
std::string traceText(std::string_view bytes);

// The --trace file: "<ms> RX <command>" and "<ms> TX <answer>" lines, flushed one by one so that a
// test can read the file while the simulator runs.
class TraceFile {
public:
    explicit TraceFile(const std::string& path);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void line(std::int64_t ms, std::string_view direction, std::string_view bytes);

private:
    std::FILE* file_;
};

} // namespace zw::sim
