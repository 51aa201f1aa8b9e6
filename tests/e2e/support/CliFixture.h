#pragma once

#include "e2e/support/ProgramPaths.h"
#include "e2e/support/RunProgram.h"
#include "e2e/support/SimProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zw::e2e {

// zw3185-cli as a script runs it, in a fresh working directory, on a simulator's pseudo-terminal.
struct Cli : ::testing::Test {
    std::filesystem::path dir;

    Cli()
    {
        dir = std::filesystem::temp_directory_path() / ("zw3185-cli-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Cli() override { std::filesystem::remove_all(dir); }

    static std::vector<std::string> onPort(const SimProcess& sim, std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--port", sim.ptyPath()});
        return args;
    }
    // A device at a rate that keeps a whole parameter read short, and the options that reach it.
    static constexpr const char* FastDevice = "1,baud=38400";
    static std::vector<std::string> onFastDevice(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--baud", "38400", "--address", "1"});
        return args;
    }

    ProgramRun cli(const SimProcess& sim, std::vector<std::string> args)
    {
        return runProgram(cliPath(), onPort(sim, std::move(args)), dir.string());
    }
    // On a port that is not a running simulator's (gone, or never there).
    ProgramRun cliOn(const std::string& port, std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--port", port});
        return runProgram(cliPath(), args, dir.string());
    }
    void writeFile(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string readFile(const std::string& name) { return fileContent((dir / name).string()); }
};

} // namespace zw::e2e
