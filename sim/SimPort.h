#pragma once

#include "link/Port.h"
#include "link/VirtualClock.h"
#include "sim/Bus.h"

#include <deque>
#include <string>
#include <vector>

namespace zw::sim {

// The port on a simulated bus, on the virtual clock: what unit and window tests give the program
// instead of a serial device.
class SimPort : public Port {
public:
    struct Write {
        std::int64_t atMs;
        std::string text;
    };

    SimPort(Bus& bus, VirtualClock& clock) : bus_(bus), clock_(clock) {}

    // Test hooks.
    void failOpen(std::string reason) { openError_ = std::move(reason); }
    void injectBreak();
    void injectLineError();
    // The device vanishes: the port closes itself and reports the loss.
    void losePort(const std::string& reason);

    const std::vector<Write>& writes() const { return writes_; }
    std::string writtenText() const;
    const PortConfig& config() const { return config_; }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }

    void Open(const PortConfig& config) override;
    void Close() override
    {
        active_ = false;
        input_.clear();
    }
    bool Active() const override { return active_; }
    bool WriteText(std::string_view text) override;
    bool ReadChar(char& c) override;
    std::string ReadText() override;
    int ReadBufUsed() override;
    void Purge() override;
    void SetDTR(bool on) override { dtr_ = on; }
    void SetRTS(bool on) override { rts_ = on; }
    void waitForData(std::int64_t ms, bool letWindowRun = true) override;
    std::string openErrorText() const override { return openError_; }

private:
    Micros now() const { return clock_.nowMs() * 1000; }
    void collect();

    Bus& bus_;
    VirtualClock& clock_;
    PortConfig config_;
    std::deque<char> input_;
    std::vector<Write> writes_;
    std::string openError_;
    bool active_ = false;
    bool dtr_ = true;
    bool rts_ = true;
};

} // namespace zw::sim
