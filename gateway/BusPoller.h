#pragma once

#include "files/OwnFormatFile.h"
#include "gateway/GatewayDevice.h"
#include "gateway/GatewayOptions.h"
#include "gateway/GatewayServices.h"
#include "gateway/PollSchedule.h"
#include "gateway/ScaleCommand.h"
#include "gateway/Standstill.h"
#include "link/QtClock.h"
#include "link/QtPort.h"
#include "link/Transport.h"
#include "ui/MemoryForm.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zw::gateway {

// What the poller tells the rest of the gateway. Each is called on the event loop's thread.
struct PollerEvents {
    std::function<void(const GatewayDevice&)> valueTaken;
    std::function<void(const GatewayDevice&)> availabilityChanged;
    // Identified (serial number, version, unit, decimals known), first or again.
    std::function<void(const GatewayDevice&)> connected;
};

// The bus side: opens the port as zw3185-cli does, connects each device (identification, its own
// output format remembered, then the polling format) and asks the devices for their measured values
// round robin, each request right after the previous answer. Scale commands wait for the end of the
// exchange under way. Everything runs on the event loop: an exchange is a request and a wait for the
// port's data or the time-out, so the broker and the Modbus clients are served meanwhile.
class BusPoller : public QObject, private PortEvents {
    Q_OBJECT
public:
    explicit BusPoller(const GatewayOptions& options);
    ~BusPoller() override;

    // Who hears of values, availability and connects; set before start.
    void setEvents(PollerEvents events) { events_ = std::move(events); }
    void start();
    // Gives every connected device its own output format back and closes the port, after the
    // exchange under way; then finished runs.
    void stop(std::function<void()> finished);

    const std::vector<GatewayDevice>& devices() const { return devices_; }
    const GatewayDevice* device(int address) const;
    const GatewayDevice* deviceWithSerial(int serial) const;
    // Runs the command between two polls; done gets an empty text on success, else why not.
    void command(int address, ScaleCommand command, std::function<void(const std::string& error)> done);

    std::uint64_t valuesTaken() const { return valuesTaken_; }
    std::uint64_t missedAnswers() const { return missedAnswers_; }
    std::int64_t nowMs() const { return clock_.nowMs(); }

private:
    enum class State { Idle, Waiting, Busy, Stopped };
    enum class Exchange { Probe, Measure };
    struct PendingCommand {
        int address;
        ScaleCommand command;
        std::function<void(const std::string&)> done;
    };

    // PortEvents
    void onBreak() override;
    void onLineError() override;
    void onLost(const std::string& reason) override;
    void onNote(const std::string& text) override;

    bool openPort();
    void scanBus();
    void setDevices(const std::vector<int>& addresses);
    // The next step: commands waiting, the end, or the next exchange.
    void kick();
    void kickSoon();
    void ask(int index);
    void onData();
    void onAnswerTimeout();
    void answered(int index);
    void missed(int index);
    void finishProbe(int index);
    void takeValue(int index);
    void valueDone(int index);
    // Connects the device; false when it does not answer so.
    bool connectOne(GatewayDevice& device);
    void runCommand(const PendingCommand& pending);
    void portGone();
    // Answers every command still waiting with why it was not sent.
    void failCommands(const std::string& why);
    void finish();

    GatewayOptions options_;
    PollerEvents events_;
    QtClock clock_;
    QtPort port_;
    LogDialogs dialogs_;
    NoStatus status_;
    MemoryForm form_;
    LinkState link_;
    MeasState meas_;
    Identity idn_;
    PortSettings settings_;
    Transport com_;
    OwnFormatFile ownFormats_;

    std::vector<GatewayDevice> devices_;
    std::vector<Standstill> motion_;
    std::vector<std::int64_t> errorReadAt_;
    std::unique_ptr<PollSchedule> schedule_;
    std::deque<PendingCommand> commands_;
    State state_ = State::Idle;
    Exchange exchange_ = Exchange::Measure;
    int current_ = -1;  // the device of the exchange under way
    int selected_ = -1; // the address the last selection prefix named
    std::string probeAnswer_;
    bool portOpen_ = false;
    bool stopping_ = false;
    std::function<void()> finished_;
    QTimer answerTimer_;
    QTimer nextTimer_;
    QTimer reopenTimer_;
    std::uint64_t valuesTaken_ = 0;
    std::uint64_t missedAnswers_ = 0;
};

} // namespace zw::gateway
