// zw3185-gateway: every scale on one line, live over MQTT and Modbus TCP.

#include "files/TextLines.h"
#include "gateway/BusPoller.h"
#include "gateway/GatewayOptions.h"
#include "gateway/GatewayServices.h"
#include "gateway/ModbusServer.h"
#include "gateway/MqttClient.h"
#include "gateway/MqttPublisher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QSysInfo>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace zw::gateway;

namespace {

// These are the read and write ends of the stop pipe; they stay -1 until pipe() fills them.
int signalPipe[2] = {-1, -1};

void onStopSignal(int)
{
    // The handler only makes a one-byte write, which is allowed in a signal handler. Its result is
    // ignored, since one byte already wakes the notifier.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], "x", 1);
}

// The settings file and the password file; a FIFO or a folder in their place is no text.
std::optional<std::string> readFile(const std::string& path)
{
    return zw::readFileText(path).text;
}

// The first line of the password file, without its line end.
std::optional<std::string> readPassword(const std::string& path)
{
    const auto text = readFile(path);
    if (!text) return std::nullopt;
    // Without a line end, find gives npos and the whole text is kept; "abc\r\nxyz" gives "abc\r",
    // and the CR is dropped next.
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace

int main(int argc, char* argv[])
{
    std::string error;
    const auto options =
        parseGatewayOptions(std::vector<std::string>(argv + 1, argv + argc), readFile, error);
    // Bad options exit with 2 and the usage text; --help exits with 0 before any Qt object exists.
    if (!options) {
        std::fprintf(stderr, "zw3185-gateway: %s\n\n%s", error.c_str(), gatewayUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(gatewayUsage(), stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);

    // SIGTERM and SIGINT end the gateway on the event loop, through a pipe: the handler only writes.
    if (::pipe(signalPipe) != 0) return 1;
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    // Ignoring SIGPIPE turns a write to a closed socket into an error return instead of the end of
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    Topics topics{options->topicPrefix, QSysInfo::machineHostName().toStdString()};
    std::unique_ptr<MqttClient> mqtt;
    std::unique_ptr<MqttPublisher> publisher;
    BusPoller poller(*options);

    if (options->mqtt) {
        MqttSettings s;
        s.host = options->mqtt->host;
        s.port = options->mqtt->port;
        // The host name and the process id keep two gateways apart at the broker.
        s.clientId = "zw3185-gateway-" + topics.host + "-" + std::to_string(::getpid());
        s.user = options->mqttUser;
        if (!options->mqttPasswordFile.empty()) {
            const auto password = readPassword(options->mqttPasswordFile);
            if (!password) {
                logLine("cannot read the password file " + options->mqttPasswordFile);
                return 2;
            }
            s.password = *password;
        }
        s.caFile = options->mqttCa;
        s.willTopic = topics.gateway("availability");
        // The broker publishes this offline as the gateway's availability when the connection
        // drops without a clean end.
        s.willPayload = "offline";
        mqtt = std::make_unique<MqttClient>(s);
        publisher = std::make_unique<MqttPublisher>(*options, topics, poller, *mqtt);
        // The lambdas reach the publisher through the local unique_ptr, and they are set before
        // the poller starts.
        poller.setEvents({[&](const GatewayDevice& d) { publisher->valueTaken(d); },
                          [&](const GatewayDevice& d) { publisher->availabilityChanged(d); },
                          [&](const GatewayDevice& d) { publisher->deviceConnected(d); }});
        if (!mqtt->start()) return 2;
    }
    std::unique_ptr<ModbusServer> modbus;
    if (options->modbus) {
        modbus = std::make_unique<ModbusServer>(*options, poller);
        if (!modbus->listen()) return 2;
    }

    QSocketNotifier stopNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, [&] {
        // The notifier is disabled at once so that a second signal does not call stop again.
        stopNotifier.setEnabled(false);
        logLine("stopping: every device gets its own output format back");
        // The publisher finishes and the loop quits only after the poller has handed every format
        // back.
        poller.stop([&] {
            if (publisher) publisher->finish();
            app.quit();
        });
    });
    // Polling starts only after the MQTT client, the Modbus server and the stop handler are in
    // place.
    poller.start();
    return app.exec();
}
