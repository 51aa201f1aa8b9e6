#include "sim/SimPort.h"

#include <algorithm>

namespace zw::sim {

void SimPort::injectBreak()
{
    if (events_) events_->onBreak();
}

void SimPort::injectLineError()
{
    if (events_) events_->onLineError();
}

void SimPort::losePort(const std::string& reason)
{
    if (!active_) return;
    active_ = false;
    if (events_) events_->onLost(reason);
}

std::string SimPort::writtenText() const
{
    std::string all;
    for (const auto& w : writes_) all += w.text;
    return all;
}

// Whatever arrived while the port was closed is gone; bytes still on the line arrive later.
void SimPort::Open(const PortConfig& config)
{
    config_ = config;
    active_ = openError_.empty();
    bus_.purge(now());
    input_.clear();
}

bool SimPort::WriteText(std::string_view text)
{
    if (!active_) return false;
    writes_.push_back({clock_.nowMs(), std::string(text)});
    bus_.write(now(), text, {config_.baud, config_.parity});
    return true;
}

void SimPort::collect()
{
    if (!active_) return;
    for (char c : bus_.read(now())) input_.push_back(c);
}

bool SimPort::ReadChar(char& c)
{
    collect();
    if (input_.empty()) return false;
    c = input_.front();
    input_.pop_front();
    return true;
}

std::string SimPort::ReadText()
{
    collect();
    std::string text(input_.begin(), input_.end());
    input_.clear();
    return text;
}

int SimPort::ReadBufUsed()
{
    collect();
    return static_cast<int>(input_.size());
}

void SimPort::Purge()
{
    bus_.purge(now());
    input_.clear();
}

// Sleeps to the next arrival (rounded up to the clock's millisecond) or by ms, whichever is first.
// Waits for the next byte on the line, whatever is waiting already.
void SimPort::waitForData(std::int64_t ms, bool letWindowRun)
{
    std::int64_t until = clock_.nowMs() + ms;
    if (auto next = bus_.nextArrival(); next && active_) until = std::min(until, (*next + 999) / 1000);
    if (letWindowRun)
        clock_.delay(until - clock_.nowMs());
    else
        clock_.advanceTo(until);
}

} // namespace zw::sim
