#pragma once

#include <string>

namespace zw::e2e {

// A mosquitto broker of the test's own on a free loopback port, with a configuration file of its
// own (anonymous clients or one user, no persistence); ended with this object. It can be killed and started
// again on the same port, as a broker that crashes and is restarted.
class BrokerProcess {
public:
    // With a user name, only that user with that password may connect.
    explicit BrokerProcess(const std::string& user = "", const std::string& password = "");
    ~BrokerProcess();
    BrokerProcess(const BrokerProcess&) = delete;
    BrokerProcess& operator=(const BrokerProcess&) = delete;

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // SIGKILL, no goodbye to the clients.
    void kill();
    // Starts it again and waits until it takes connections.
    void start();

private:
    std::string dir_;
    int port_ = 0;
    int pid_ = -1;
};

// A TCP port on 127.0.0.1 that nothing listens on just now.
int freeLoopbackPort();

// Waits (up to 10 s) until something takes connections on the loopback port.
bool waitForListener(int port);

} // namespace zw::e2e
