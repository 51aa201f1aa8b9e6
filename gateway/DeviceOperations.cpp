/*
 * Runs one device's exchanges beside the poll on the shared Transport, which holds one device's
 * link and identity state at a time. The read, command and format calls first load the target's
 * address, serial and remembered format into that state. connectDevice works the other way and
 * copies what the connect left there into the GatewayDevice.
 */
#include "gateway/DeviceOperations.h"

#include "link/DeviceConnection.h"
#include "measure/ScaleOperations.h"

namespace zw::gateway {

namespace {

// Addresses the device for the transport's reads and writes.
void useDevice(Transport& com, const GatewayDevice& d)
{
    LinkState& link = com.link();
    link.CommActive = com.port().Active();
    // The error count starts from zero for every operation on a device.
    link.CommErrorCount = 0;
    link.DeviceAddress = d.address;
    link.SavedCOF = d.savedCof;
    com.idn().SerialNumber = d.serial;
}

} // namespace

bool connectDevice(Transport& com, GatewayDevice& d)
{
    com.link().CommActive = com.port().Active();
    if (ConnectDevice(com, d.address) != ConnectResult::Connected) return false;
    d.serial = com.idn().SerialNumber;
    d.idnText = com.idn().IdnText;
    d.version = com.idn().IdnVersion;
    d.savedCof = com.link().SavedCOF;
    // An unanswered query leaves the field as it was: 0 on a first connect, the earlier reading on
    // a reconnect.
    const auto read = [&](const char* query, int& field) {
        if (const auto value = com.ReadValue(d.address, query)) field = *value;
    };
    read("DPT?", d.dpt);
    read("ENU?", d.enu);
    read("NOV?", d.nov);
    read("MDT?", d.mdt);
    read("ICR?", d.icr);
    // Taken from the link state after the five reads, not from the connect result alone.
    d.connected = com.link().CommActive;
    return d.connected;
}

std::optional<int> readDeviceError(Transport& com, const GatewayDevice& d)
{
    useDevice(com, d);
    return com.ReadValue(d.address, "ERR?");
}

bool sendScaleCommand(Transport& com, const GatewayDevice& d, ScaleCommand command)
{
    useDevice(com, d);
    com.SelectAddress(d.address);
    com.ComDelay(commandPauseMs(d.icr));
    switch (command) {
    case ScaleCommand::Zero: {
        // Only zeroing gets a second pause after its write; a write counts as sent when it returns
        // 1.
        const int sent = com.WriteCmdShort(d.address, "CDL");
        com.ComDelay(commandPauseMs(d.icr));
        return sent == 1;
    }
    case ScaleCommand::Tare: return com.WriteCmdShort(d.address, "TAR") == 1;
    case ScaleCommand::Gross: return com.WriteCmdValue(d.address, "TAS", 1) == 1;
    case ScaleCommand::Net: return com.WriteCmdValue(d.address, "TAS", 0) == 1;
    }
    return false;
}

bool giveFormatBack(Transport& com, const GatewayDevice& d)
{
    useDevice(com, d);
    com.SelectAddress(d.address);
    return com.WriteOwnFormat(d.address) == 1;
}

} // namespace zw::gateway
