#pragma once

#include "link/Port.h"

#include <string_view>

namespace zw {

struct Context;

// What the window does when the port reports a line break, a line error or its own loss. Each ends
// the link; none opens a message box while another of its boxes is still open, since the port keeps
// reporting from inside the box's event loop.
class PortEventHandler : public PortEvents {
public:
    explicit PortEventHandler(Context& context) : c_(context) {}
    // A break on the line (VaComm1Break): ignored on the Measure page, else the link ends.
    void onBreak() override;
    // A framing, parity or overrun error (VaComm1Error): counted with the transport's errors; once
    // the count passes 3 an active link ends, with one message.
    void onLineError() override;
    // The device vanished: the link ends once, with one message.
    void onLost(const std::string& reason) override;
    // A note on the line (a device server that keeps its own settings): in the status line, once
    // per run.
    void onNote(const std::string& text) override;

private:
    void tell(std::string_view text);
    void endLink();

    Context& c_;
    bool telling_ = false;
    bool noted_ = false;
};

} // namespace zw
