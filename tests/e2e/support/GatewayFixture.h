#pragma once

#include "e2e/support/BrokerProcess.h"
#include "e2e/support/ProgramPaths.h"
#include "e2e/support/RunProgram.h"
#include "e2e/support/SimProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace zw::e2e {

// zw3185-gateway on a simulated bus of two devices at 38400 Bd, in a working folder of its own,
// with a real Modbus client (mbpoll) at hand.
struct GatewayTest : ::testing::Test {
    std::filesystem::path dir;
    // A steady load, so that every value the gateway hands on is the same.
    SimProcess sim{
        {"--device", "1,baud=38400", "--device", "2,baud=38400,idn=ZW3185,0022222,P73", "--load", "110000"}};
    int modbusPort = freeLoopbackPort();

    GatewayTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("zw3185-gateway-" + std::to_string(::getpid()) + "-" + std::to_string(modbusPort));
        std::filesystem::create_directories(dir);
    }
    ~GatewayTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<StartedProgram> gateway(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--port", sim.ptyPath(), "--baud", "38400", "--devices", "1,2", "--modbus",
                                   std::to_string(modbusPort)});
        auto program = std::make_unique<StartedProgram>(gatewayPath(), args, dir.string());
        EXPECT_TRUE(waitForListener(modbusPort));
        return program;
    }
    static ProgramRun stop(StartedProgram& program)
    {
        program.signal(SIGTERM);
        return program.wait();
    }
    // mbpoll against the gateway, PDU addresses from 0, once; with a value it writes that.
    ProgramRun mbpoll(int unit, std::vector<std::string> args, const std::string& write = "")
    {
        args.insert(args.begin(),
                    {"-m", "tcp", "-a", std::to_string(unit), "-0", "-1", "-p", std::to_string(modbusPort)});
        args.push_back("127.0.0.1");
        if (!write.empty()) args.push_back(write);
        // A folder of its own: the client's output files are not the gateway's.
        const std::filesystem::path clientDir = dir / "mbpoll";
        std::filesystem::create_directories(clientDir);
        return runProgram("/usr/bin/mbpoll", args, clientDir.string());
    }
    static std::string host()
    {
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        return name;
    }
};

} // namespace zw::e2e
