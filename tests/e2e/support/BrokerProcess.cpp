/*
 * Runs a mosquitto broker as a child process for a test. The constructor makes a temporary folder
 * and picks a free loopback port. It writes a configuration there, with a password file from
 * mosquitto_passwd when a user is given, and then calls start. start spawns mosquitto and polls
 * with connects until the broker takes connections. kill ends it with SIGKILL and resets pid_, so
 * start can bring it back with the same file and port; the destructor stops a running broker and
 * removes the folder.
 */
#include "e2e/support/BrokerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to posix_spawnp so the broker inherits the test's environment.
extern char** environ;

namespace zw::e2e {

namespace {

// True when a TCP connect to the loopback port succeeds; the socket is closed either way.
bool connects(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Binding with port 0 lets the system choose a port, which getsockname reads back; the socket is
// then closed, so the port is held by nothing.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free port");
    ::close(fd);
    return ntohs(address.sin_port);
}

bool waitForListener(int port)
{
    // 200 tries 50 ms apart, about 10 s in all.
    for (int i = 0; i < 200; ++i) {
        if (connects(port)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

BrokerProcess::BrokerProcess(const std::string& user, const std::string& password)
{
    // The second free port here only makes folder names differ between brokers in one process; the
    // broker's own port is chosen separately below.
    dir_ = std::filesystem::temp_directory_path() /
           ("zw3185-broker-" + std::to_string(::getpid()) + "-" + std::to_string(freeLoopbackPort()));
    std::filesystem::create_directories(dir_);
    port_ = freeLoopbackPort();
    std::string access = "allow_anonymous true\n";
    if (!user.empty()) {
        const std::string passwords = dir_ + "/passwords";
        const std::string command =
            "mosquitto_passwd -b -c '" + passwords + "' '" + user + "' '" + password + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("mosquitto_passwd failed");
        access = "allow_anonymous false\npassword_file " + passwords + "\n";
    }
    std::ofstream(dir_ + "/mosquitto.conf") << "listener " << port_ << " 127.0.0.1\n"
                                            << access << "persistence false\n"
                                            << "log_dest stderr\n"
                                            << "log_type error\n";
    start();
}

BrokerProcess::~BrokerProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
}

void BrokerProcess::kill()
{
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // -1 keeps the destructor from signalling a child that has already been reaped.
    pid_ = -1;
}

void BrokerProcess::start()
{
    std::string program = "mosquitto";
    std::string option = "-c";
    std::string conf = dir_ + "/mosquitto.conf";
    // posix_spawnp wants mutable char*, hence the string copies; it looks mosquitto up on PATH.
    char* argv[] = {program.data(), option.data(), conf.data(), nullptr};
    if (posix_spawnp(&pid_, "mosquitto", nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("cannot start mosquitto (package mosquitto)");
    // Throws when the broker takes no connection within about 10 s.
    if (!waitForListener(port_)) throw std::runtime_error("mosquitto does not listen on " + address());
}

} // namespace zw::e2e
