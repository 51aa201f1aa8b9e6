#include "measure/PollWake.h"

#include "measure/MeasuredValue.h"
#include "panel/Context.h"

#include <algorithm>

namespace zw {

namespace {

constexpr PollWake EveryTick{.everyTick = true, .onData = false, .dueInMs = std::nullopt};

// The step's time-outs end when strictly more than their time has passed: one ms after it.
std::int64_t afterMs(std::int64_t since, std::int64_t limit, std::int64_t nowMs)
{
    return std::max<std::int64_t>(0, since + limit + 1 - nowMs);
}

PollWake waitForAnswer(const Context& c, std::int64_t nowMs)
{
    std::int64_t due = afterMs(c.meas.MeasSendTick, MeasAbandonAfterMs, nowMs);
    if (c.link.LineEndPending)
        due = std::min(due, afterMs(c.link.LineEndAtMs, charTimeMs(c.link.BaudRate), nowMs));
    return {.everyTick = false, .onData = true, .dueInMs = due};
}

} // namespace

PollWake nextPollWake(const Context& c, std::int64_t nowMs)
{
    const MeasState& m = c.meas;
    if (m.AdjustViewActive) return EveryTick;
    if (c.page.ActivePage == CommanderPage) {
        std::optional<std::int64_t> silenceEnds;
        if (c.terminal.AwaitingAnswer)
            silenceEnds = afterMs(c.terminal.CommandSentTick, c.link.ReadTimeout, nowMs);
        return {.everyTick = false, .onData = true, .dueInMs = silenceEnds};
    }
    if (!m.MeasPolling || !c.link.CommActive) return {};
    // The recording's interval and the slower timer are measured in ticks.
    if (c.record.Recording || c.Timer1.interval() != 1) return EveryTick;
    // Off the pages that poll, the next step ends the polling.
    const bool polls = c.page.ActivePage == MeasurePage || (m.ParameterPageActive && m.ParExchangeIdle);
    if (!polls || !m.MeasRequestPending) return {.everyTick = false, .onData = false, .dueInMs = 0};
    return waitForAnswer(c, nowMs);
}

} // namespace zw
