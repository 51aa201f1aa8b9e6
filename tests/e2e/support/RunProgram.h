#pragma once

#include <string>
#include <vector>

namespace zw::e2e {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program to its end in the given directory and collects its output.
ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& dir);

} // namespace zw::e2e
