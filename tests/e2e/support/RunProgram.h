#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zw::e2e {

struct ProgramRun {
    int exitCode = -1; // -1 when a signal ended the program
    std::string out;
    std::string err;
};

// A program running in the background in the given directory, its output collected in files.
class StartedProgram {
public:
    StartedProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::string& dir);
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    void signal(int number) const;
    int pid() const { return pid_; }
    // What the program has written to its standard error so far.
    std::string errorSoFar() const;
    // Waits for the end of the program.
    ProgramRun wait();

private:
    pid_t pid_;
    std::string out_;
    std::string err_;
};

// Runs a program to its end in the given directory and collects its output.
ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& dir);

// A file's whole content ("" when there is none).
std::string fileContent(const std::string& path);

} // namespace zw::e2e
