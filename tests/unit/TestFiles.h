#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace zw::test {

// An empty directory of its own for one test (removed by the test's fixture).
inline std::filesystem::path freshTestDir(const std::string& prefix)
{
    static int counter = 0;
    auto path = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Writes the file, with the folders it needs; a file that cannot be written ends the test run with
// its name rather than a crash somewhere later.
inline void writeTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write test file " + path.string());
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

} // namespace zw::test
