#pragma once

#include <cstdio>
#include <filesystem>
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

inline void writeTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

} // namespace zw::test
