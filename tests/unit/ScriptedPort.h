#pragma once

#include "link/Port.h"
#include "link/VirtualClock.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zw::test {

// A port whose far end is a script: each write may schedule an answer at a virtual time. Tests
// of the transport use it to check exact bytes, waits and time-outs without a device model.
class ScriptedPort : public Port {
public:
    struct Sent {
        std::int64_t at;
        std::string text;
    };
    // Called for each write; returns the answer bytes (empty: silence) and their delay.
    using Responder = std::function<std::pair<std::string, std::int64_t>(const std::string& written)>;

    explicit ScriptedPort(VirtualClock& clock) : clock_(clock) {}

    void setResponder(Responder r) { responder_ = std::move(r); }
    // Answer every write that ends in "?;" with this text after delayMs.
    void answerQueries(std::string answer, std::int64_t delayMs = 3)
    {
        responder_ = [answer, delayMs](const std::string& w) -> std::pair<std::string, std::int64_t> {
            if (w.size() >= 2 && w.compare(w.size() - 2, 2, "?;") == 0) return {answer, delayMs};
            return {"", 0};
        };
    }
    void failOpen(std::string reason) { openError_ = std::move(reason); }
    // From now on every write is refused while the port stays open (a driver that fails writes).
    void refuseWrites() { refuseWrites_ = true; }
    // Bytes that arrive at the given virtual time, whatever was written.
    void arriveAt(std::int64_t at, const std::string& bytes)
    {
        for (char c : bytes) {
            auto later =
                std::find_if(pending_.begin(), pending_.end(), [at](const Byte& b) { return b.at > at; });
            pending_.insert(later, {at, c});
        }
    }

    const std::vector<Sent>& sent() const { return sent_; }
    std::string sentText() const
    {
        std::string all;
        for (const auto& s : sent_) all += s.text;
        return all;
    }
    // When the next byte not yet due at t arrives.
    std::optional<std::int64_t> nextArrivalAfter(std::int64_t t) const
    {
        for (const Byte& b : pending_)
            if (b.at > t) return b.at;
        return std::nullopt;
    }
    int purges() const { return purges_; }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    const PortConfig& config() const { return config_; }
    int opens() const { return opens_; }

    void Open(const PortConfig& config) override
    {
        ++opens_;
        config_ = config;
        active_ = openError_.empty();
    }
    void Close() override { active_ = false; }
    bool Active() const override { return active_; }
    bool WriteText(std::string_view text) override
    {
        if (refuseWrites_) return false;
        sent_.push_back({clock_.nowMs(), std::string(text)});
        if (responder_) {
            auto [answer, delay] = responder_(std::string(text));
            for (char c : answer) pending_.push_back({clock_.nowMs() + delay, c});
        }
        return active_;
    }
    bool ReadChar(char& c) override
    {
        deliver();
        if (input_.empty()) return false;
        c = input_.front();
        input_.pop_front();
        return true;
    }
    std::string ReadText() override
    {
        deliver();
        std::string text(input_.begin(), input_.end());
        input_.clear();
        return text;
    }
    int ReadBufUsed() override
    {
        deliver();
        return static_cast<int>(input_.size());
    }
    void Purge() override
    {
        ++purges_;
        deliver();
        input_.clear();
    }
    void SetDTR(bool on) override { dtr_ = on; }
    void SetRTS(bool on) override { rts_ = on; }
    void waitForData(std::int64_t ms, bool) override
    {
        deliver();
        std::int64_t until = clock_.nowMs() + ms;
        if (!pending_.empty() && pending_.front().at < until) until = pending_.front().at;
        clock_.advanceTo(until);
    }
    std::string openErrorText() const override { return openError_; }

private:
    struct Byte {
        std::int64_t at;
        char c;
    };
    void deliver()
    {
        while (!pending_.empty() && pending_.front().at <= clock_.nowMs()) {
            input_.push_back(pending_.front().c);
            pending_.pop_front();
        }
    }

    VirtualClock& clock_;
    Responder responder_;
    std::deque<Byte> pending_;
    std::deque<char> input_;
    std::vector<Sent> sent_;
    std::string openError_;
    PortConfig config_;
    bool active_ = false;
    bool refuseWrites_ = false;
    bool dtr_ = true;
    bool rts_ = true;
    int purges_ = 0;
    int opens_ = 0;
};

} // namespace zw::test
