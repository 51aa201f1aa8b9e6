#pragma once

#include "link/Clock.h"

#include <functional>

namespace zw {

// Test clock: a wait advances virtual time at once.
class VirtualClock : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    void delay(std::int64_t ms) override
    {
        if (ms > 0) advanceTo(now_ + ms);
        if (idleHook_) idleHook_();
    }
    void advanceTo(std::int64_t t)
    {
        if (t > now_) now_ = t;
    }
    // Runs after every wait; UI tests use it to let queued window events through, as the real
    // clock's event loop would.
    void setIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

private:
    std::int64_t now_ = 1'000'000;
    std::function<void()> idleHook_;
};

} // namespace zw
