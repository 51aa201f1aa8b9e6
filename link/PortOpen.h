#pragma once

#include "link/Transport.h"
#include "ui/Form.h"

#include <string>

namespace zw {

// (Re)opens the port at baud (any rate but the six known ones opens at 9600), port number
// (clamped into 1..30) and parity flag (1 even, else none). The Communication group's lists
// follow what is opened. Success shows in PortSettings::PortOpen; a failure tells the operator
// which device it was and why, in the system's words, on a second line.
void OpenPort(Transport& com, PortSettings& settings, Form& form, const std::string& programDir, int baud,
              int portNumber, int parityFlag);

// One of the six rates the devices speak.
bool isDeviceRate(int baud);
// Item index of baudrate1 for a rate: 0..5, 3 (9600) for any other rate.
int baudIndexOf(int baud);
// Rate of a baudrate1 item index: 1200 ... 38400, 9600 for any other index.
int baudOfIndex(int index);

} // namespace zw
