#include "measure/MeasuredValue.h"

#include "panel/Context.h"

namespace zw {

namespace {

constexpr unsigned char CR = 13;
constexpr char LF = 10;
// More bytes than this at once are never one answer.
constexpr int LongestBatch = 9;
constexpr int WaitAfterAbandonMs = 250;

} // namespace

int measValueOf(const std::array<unsigned char, LinkState::MeasSize>& buffer)
{
    const int value = (buffer[0] << 16) | (buffer[1] << 8) | buffer[2];
    return buffer[0] > 127 ? value - (1 << 24) : value;
}

MeasBatch takeMeasBatch(Port& port, LinkState& link, std::int64_t nowMs)
{
    const int waiting = port.ReadBufUsed();
    // Nothing within one character time of the CR: the device ends its answers without LF.
    if (link.LineEndPending && waiting == 0 && lineEndOverdue(link, nowMs)) link.LineEndPending = false;
    const int extra = link.LineEndPending ? 1 : 0;
    if (waiting < MeasAnswerSize + extra || waiting > LongestBatch + extra) return MeasBatch::NotTaken;
    for (int i = 0; i < waiting; ++i) {
        char c = 0;
        if (!port.ReadChar(c)) break;
        if (i == 0 && link.LineEndPending) {
            link.LineEndPending = false;
            if (c == LF) continue;
        }
        if (link.MeasIndex < LinkState::MeasSize)
            link.MeasBuffer[link.MeasIndex++] = static_cast<unsigned char>(c);
    }
    return link.MeasBuffer[MeasAnswerSize - 1] == CR ? MeasBatch::Complete : MeasBatch::Malformed;
}

int PollMeasValue(Context& c)
{
    MeasState& m = c.meas;
    LinkState& link = c.link;
    if (!link.CommActive || !m.MeasPolling) return m.MeasValue;

    if (!m.MeasRequestPending) {
        c.com.ClearComBuffers();
        m.MeasRequestPending = true;
        m.MeasNewValue = false;
        if (!c.com.send("MSV?;")) return m.MeasValue;
        m.MeasSendTick = c.clock.nowMs();
        return m.MeasValue;
    }

    switch (takeMeasBatch(c.port, link, c.clock.nowMs())) {
    case MeasBatch::Complete:
        link.CommErrorCount = 0;
        m.MeasFailed = false;
        m.MeasStatus = link.MeasBuffer[3];
        m.MeasNewValue = true;
        m.MeasRequestPending = false;
        m.MeasCycle = m.MeasCycle >= 7 ? 0 : m.MeasCycle + 1;
        // Decoded is decoded, however late: the request is over and needs no giving up.
        return measValueOf(link.MeasBuffer);
    case MeasBatch::Malformed:
        // Garbled bytes restart the wait: only silence ends the request.
        m.MeasSendTick = c.clock.nowMs();
        m.MeasFailed = true;
        break;
    case MeasBatch::NotTaken: break;
    }
    if (c.clock.nowMs() - m.MeasSendTick <= MeasAbandonAfterMs) return m.MeasValue;

    m.MeasRequestPending = false;
    m.MeasFailed = true;
    c.com.ClearComBuffers();
    c.com.SelectAddress(link.DeviceAddress);
    c.com.ComDelay(WaitAfterAbandonMs);
    return m.MeasValue;
}

} // namespace zw
