#pragma once

#include "link/Port.h"

namespace zw {

struct Context;

// What the window does when the port reports a line break, a line error or its own loss.
class PortEventHandler : public PortEvents {
public:
    explicit PortEventHandler(Context& context) : c_(context) {}
    // A break on the line (VaComm1Break): ignored on the Measure page, else the link ends.
    void onBreak() override;
    // A framing, parity or overrun error (VaComm1Error): counted with the transport's errors.
    void onLineError() override;
    // The device vanished: the link ends once, with one message.
    void onLost(const std::string& reason) override;

private:
    Context& c_;
};

} // namespace zw
