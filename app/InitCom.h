#pragma once

#include <string_view>

namespace zw {

struct Context;

// The "Init COM" button: (re)opens the port with the Communication group's port and baud rate
// (always even parity), selects the current address and resets the command terminal. It does not
// look for a device.
void InitCOMClick(Context& context, std::string_view sender);

} // namespace zw
