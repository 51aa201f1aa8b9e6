/*
 * Picks the serial or the network adapter at each Open, depending on whether the device parses as
 * a network address. It passes both adapters' events on to the listener set on this port.
 */
#include "link/QtPort.h"

#include "link/NetworkAddress.h"

namespace zw {

QtPort::QtPort()
{
    serial_.setEvents(this);
    network_.setEvents(this);
    serial_.setDataArrived([this] { dataArrived(); });
    network_.setDataArrived([this] { dataArrived(); });
}

void QtPort::Open(const PortConfig& config)
{
    Port* chosen = parseNetworkAddress(config.device) ? static_cast<Port*>(&network_) : &serial_;
    // The previous adapter is closed before switching, so moving between a local device and a
    // device server never leaves both open.
    if (chosen != current_) current_->Close();
    current_ = chosen;
    current_->Open(config);
}

void QtPort::onBreak()
{
    if (events_) events_->onBreak();
}

void QtPort::onLineError()
{
    if (events_) events_->onLineError();
}

void QtPort::onLost(const std::string& reason)
{
    if (events_) events_->onLost(reason);
}

void QtPort::onNote(const std::string& text)
{
    if (events_) events_->onNote(text);
}

} // namespace zw
