#pragma once

#include "link/Port.h"
#include "link/QtNetworkPort.h"
#include "link/QtSerialPort.h"

namespace zw {

// The program's port: a local serial device, or a serial line behind a device server when the
// device is a network address. Chosen anew at every Open; every other call goes to the one open.
class QtPort : public Port, private PortEvents {
public:
    QtPort();

    void Open(const PortConfig& config) override;
    void Close() override { current_->Close(); }
    bool Active() const override { return current_->Active(); }
    bool WriteText(std::string_view text) override { return current_->WriteText(text); }
    bool ReadChar(char& c) override { return current_->ReadChar(c); }
    std::string ReadText() override { return current_->ReadText(); }
    int ReadBufUsed() override { return current_->ReadBufUsed(); }
    void Purge() override { current_->Purge(); }
    void SetDTR(bool on) override { current_->SetDTR(on); }
    void SetRTS(bool on) override { current_->SetRTS(on); }
    void waitForData(std::int64_t ms, bool letWindowRun) override { current_->waitForData(ms, letWindowRun); }
    std::string openErrorText() const override { return current_->openErrorText(); }

private:
    // Both adapters report here, and this to whoever listens to the program's port.
    void onBreak() override;
    void onLineError() override;
    void onLost(const std::string& reason) override;
    void onNote(const std::string& text) override;

    QtSerialPort serial_;
    QtNetworkPort network_;
    Port* current_ = &serial_;
};

} // namespace zw
