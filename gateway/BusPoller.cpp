#include "gateway/BusPoller.h"

#include "gateway/DeviceOperations.h"
#include "link/DeviceConnection.h"
#include "link/PortMap.h"
#include "link/PortOpen.h"
#include "measure/MeasDisplay.h"
#include "measure/MeasuredValue.h"
#include "measure/ScaleOperations.h"
#include "panel/TimeStamp.h"

#include <QDir>

#include <chrono>

namespace zw::gateway {

namespace {

// A lost port is opened again this often (a USB adapter plugged back in).
constexpr int ReopenEveryMs = 5000;
// While a device reports an error, its number is read again this often.
constexpr std::int64_t ErrorReadEveryMs = 1000;

std::string programDir()
{
    return QDir::currentPath().toStdString() + "/";
}


} // namespace

BusPoller::BusPoller(const GatewayOptions& options)
    : options_(options), com_(clock_, port_, status_, dialogs_, link_, meas_, idn_),
      ownFormats_(programDir() + OwnFormatFileName)
{
    com_.setOwnFormatMemory(&ownFormats_);
    port_.setEvents(this);
    port_.setDataArrived([this] { onData(); });
    applyPortOptions(settings_, options_.port, options_.baud, options_.parity);
    for (QTimer* timer : {&answerTimer_, &nextTimer_, &reopenTimer_}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&answerTimer_, &QTimer::timeout, this, &BusPoller::onAnswerTimeout);
    connect(&nextTimer_, &QTimer::timeout, this, &BusPoller::kick);
    connect(&reopenTimer_, &QTimer::timeout, this, [this] {
        if (openPort()) kick();
    });
    setDevices(options_.devices);
}

BusPoller::~BusPoller() = default;

void BusPoller::setDevices(const std::vector<int>& addresses)
{
    devices_.clear();
    for (int address : addresses) {
        devices_.emplace_back();
        devices_.back().address = address;
    }
    motion_.assign(devices_.size(), Standstill());
    errorReadAt_.assign(devices_.size(), 0);
    schedule_ = std::make_unique<PollSchedule>(addresses, options_.intervalMs);
}

const GatewayDevice* BusPoller::device(int address) const
{
    for (const GatewayDevice& d : devices_)
        if (d.address == address) return &d;
    return nullptr;
}

const GatewayDevice* BusPoller::deviceWithSerial(int serial) const
{
    for (const GatewayDevice& d : devices_)
        if (d.connected && d.serial == serial) return &d;
    return nullptr;
}

void BusPoller::start()
{
    if (openPort()) kick();
}

bool BusPoller::openPort()
{
    state_ = State::Busy;
    OpenPort(com_, settings_, form_, programDir(), settings_.BaudSetting, settings_.ComPortNumber,
             settings_.ParitySetting);
    portOpen_ = settings_.PortOpen;
    selected_ = -1;
    state_ = State::Idle;
    if (!portOpen_) {
        logLine("the port will be tried again in 5 s");
        reopenTimer_.start(ReopenEveryMs);
    }
    return portOpen_;
}

void BusPoller::scanBus()
{
    state_ = State::Busy;
    std::vector<int> found;
    for (int adr = 0; adr <= 31 && !stopping_; ++adr)
        if (FindDevice(com_, adr) == ProbeResult::Found) found.push_back(adr);
    state_ = State::Idle;
    std::string list;
    for (int adr : found) list += (list.empty() ? "" : ",") + std::to_string(adr);
    logLine(found.empty() ? std::string("the bus scan found no device; scanning again in 5 s")
                          : "the bus scan found devices at " + list);
    setDevices(found);
}

void BusPoller::kickSoon()
{
    QTimer::singleShot(0, this, &BusPoller::kick);
}

void BusPoller::kick()
{
    if (state_ != State::Idle) return;
    if (stopping_) return finish();
    if (!portOpen_) return portGone();
    if (!commands_.empty()) {
        const PendingCommand pending = std::move(commands_.front());
        commands_.pop_front();
        runCommand(pending);
        return kickSoon();
    }
    if (devices_.empty() && options_.scan) {
        scanBus();
        // A scan that found nothing is repeated as an offline device is asked again.
        if (devices_.empty()) return nextTimer_.start(static_cast<int>(OfflineRetryMs));
    }
    if (devices_.empty()) return;
    const PollSchedule::Next next = schedule_->next(clock_.nowMs());
    if (next.index)
        ask(*next.index);
    else
        nextTimer_.start(static_cast<int>(std::min<std::int64_t>(next.waitMs, OfflineRetryMs)));
}

void BusPoller::ask(int index)
{
    GatewayDevice& d = devices_[index];
    schedule_->asked(index, clock_.nowMs());
    current_ = index;
    com_.ClearComBuffers();
    // Each request names its device, in the same transmission: a bus of several devices is asked
    // in turn, and the prefix costs four characters instead of a pause.
    std::string request = selected_ == d.address ? "" : Transport::selectionText(d.address);
    if (d.connected) {
        exchange_ = Exchange::Measure;
        request += "MSV?;";
    } else {
        // Before the whole connect, a short question finds out whether anyone answers there.
        exchange_ = Exchange::Probe;
        probeAnswer_.clear();
        request += "ADR?;";
    }
    selected_ = d.address;
    state_ = State::Waiting;
    port_.WriteText(request);
    // An answer is waited for as long as the Measure page's buttons pause around a command.
    answerTimer_.start(static_cast<int>(commandPauseMs(d.icr)));
}

void BusPoller::onData()
{
    if (state_ != State::Waiting) return;
    if (exchange_ == Exchange::Probe) {
        probeAnswer_ += port_.ReadText();
        if (probeAnswer_.find('\r') == std::string::npos) return;
        answerTimer_.stop();
        // The connect waits for answers: not inside the port's own notification, which the port
        // does not repeat while it runs.
        state_ = State::Busy;
        QTimer::singleShot(0, this, [this] { finishProbe(current_); });
        return;
    }
    switch (takeMeasBatch(port_, link_, clock_.nowMs())) {
    case MeasBatch::NotTaken: return;
    case MeasBatch::Malformed:
        answerTimer_.stop();
        state_ = State::Idle;
        missed(current_);
        return kickSoon();
    case MeasBatch::Complete: answerTimer_.stop(); takeValue(current_);
    }
}

void BusPoller::finishProbe(int index)
{
    GatewayDevice& d = devices_[index];
    const bool ok = connectOne(d);
    state_ = State::Idle;
    if (ok) {
        if (events_.connected) events_.connected(d);
        answered(index);
    } else {
        missed(index);
    }
    kick();
}

void BusPoller::onAnswerTimeout()
{
    if (state_ != State::Waiting) return;
    state_ = State::Idle;
    missed(current_);
    kick();
}

void BusPoller::answered(int index)
{
    if (!schedule_->answered(index)) return;
    devices_[index].online = true;
    logLine("device " + std::to_string(devices_[index].address) + " online");
    if (events_.availabilityChanged) events_.availabilityChanged(devices_[index]);
}

void BusPoller::missed(int index)
{
    ++missedAnswers_;
    // Whatever comes late belongs to no request.
    selected_ = -1;
    if (!schedule_->missed(index)) return;
    GatewayDevice& d = devices_[index];
    d.online = false;
    motion_[index].clear();
    logLine("device " + std::to_string(d.address) + " offline: " + std::to_string(MissesUntilOffline) +
            " answers missed");
    if (events_.availabilityChanged) events_.availabilityChanged(d);
}

void BusPoller::takeValue(int index)
{
    GatewayDevice& d = devices_[index];
    const std::int64_t now = clock_.nowMs();
    d.raw = measValueOf(link_.MeasBuffer);
    d.status = link_.MeasBuffer[3];
    d.hasValue = true;
    d.valueAtMs = now;
    d.valueAtUnixMs = unixMsNow();
    ++d.valueCount;
    ++valuesTaken_;
    motion_[index].add(now, d.raw);
    d.stable = motion_[index].stable(d.mdt);
    const bool errorShown = (d.status & StatusBit::DeviceError) != 0;
    if (!errorShown) d.error = 0;
    if (!errorShown || (d.error != 0 && now - errorReadAt_[index] < ErrorReadEveryMs)) {
        state_ = State::Idle;
        valueDone(index);
        return kick();
    }
    // As the Measure page does, the status's error flag is followed by the error number; the read
    // waits for its answer, so not inside the port's notification.
    state_ = State::Busy;
    QTimer::singleShot(0, this, [this, index] {
        GatewayDevice& device = devices_[index];
        if (const auto error = readDeviceError(com_, device)) device.error = *error;
        errorReadAt_[index] = clock_.nowMs();
        state_ = State::Idle;
        valueDone(index);
        kick();
    });
}

void BusPoller::valueDone(int index)
{
    answered(index);
    if (events_.valueTaken) events_.valueTaken(devices_[index]);
}

bool BusPoller::connectOne(GatewayDevice& d)
{
    selected_ = -1;
    if (!connectDevice(com_, d)) return false;
    selected_ = d.address;
    logLine("device " + std::to_string(d.address) + " connected: " + d.idnText);
    // Topics are keyed by serial number: two devices that claim one would mix their values.
    for (const GatewayDevice& other : devices_)
        if (&other != &d && other.connected && other.serial == d.serial)
            logLine("devices " + std::to_string(other.address) + " and " + std::to_string(d.address) +
                    " report the same serial number " + std::to_string(d.serial) +
                    ": their MQTT topics are the same");
    return true;
}

void BusPoller::command(int address, ScaleCommand command, std::function<void(const std::string&)> done)
{
    commands_.push_back({address, command, std::move(done)});
    // A poller between exchanges (waiting for a device's interval, or for the port) takes it at once;
    // one in an exchange takes it when the exchange ends.
    if (state_ != State::Idle) return;
    nextTimer_.stop();
    kickSoon();
}

void BusPoller::runCommand(const PendingCommand& pending)
{
    const auto index = schedule_->indexOf(pending.address);
    if (!index || !devices_[*index].online || !devices_[*index].connected)
        return pending.done("device " + std::to_string(pending.address) + " is offline");
    const GatewayDevice& d = devices_[*index];
    state_ = State::Busy;
    const bool sent = sendScaleCommand(com_, d, pending.command);
    selected_ = d.address;
    state_ = State::Idle;
    pending.done(sent ? std::string() : "the link to device " + std::to_string(d.address) + " is down");
}

void BusPoller::stop(std::function<void()> finished)
{
    finished_ = std::move(finished);
    stopping_ = true;
    nextTimer_.stop();
    reopenTimer_.stop();
    if (state_ == State::Idle) kick();
}

void BusPoller::finish()
{
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    failCommands("the gateway is stopping");
    if (portOpen_) {
        for (const GatewayDevice& d : devices_) {
            if (d.connected && giveFormatBack(com_, d))
                logLine("device " + std::to_string(d.address) + " has its own output format " +
                        std::to_string(*d.savedCof) + " back");
        }
        link_.CommActive = false;
        com_.ClosePort();
    }
    if (finished_) finished_();
}

void BusPoller::failCommands(const std::string& why)
{
    while (!commands_.empty()) {
        const PendingCommand pending = std::move(commands_.front());
        commands_.pop_front();
        pending.done(why);
    }
}

void BusPoller::portGone()
{
    // Nothing can be sent until the port is back: a command waiting for it would wait unanswered.
    failCommands("the port is closed");
    if (reopenTimer_.isActive()) return;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        GatewayDevice& d = devices_[i];
        // A device behind an adapter that went away may have been switched off with it: the next
        // answer connects it anew.
        d.connected = false;
        if (!d.online) continue;
        d.online = false;
        if (events_.availabilityChanged) events_.availabilityChanged(d);
    }
    schedule_->allOffline();
    logLine("the port will be opened again in 5 s");
    reopenTimer_.start(ReopenEveryMs);
}

void BusPoller::onLost(const std::string& reason)
{
    logLine("the port is gone: " + reason);
    portOpen_ = false;
    link_.CommActive = false;
    if (state_ == State::Waiting) {
        answerTimer_.stop();
        state_ = State::Idle;
        kickSoon();
    }
}

void BusPoller::onBreak()
{
    logLine("line break received");
}

void BusPoller::onLineError()
{
    logLine("line error (framing, parity or overrun)");
}

void BusPoller::onNote(const std::string& text)
{
    logLine(text);
}

} // namespace zw::gateway
