#pragma once

namespace zw {

struct Context;

// Enables the parameter groups by the effective access level: the larger of the access-level
// list PMAL1 and the setup file's InternalLevel. Ends with the version text in the status line.
void ApplyAccessLevel(Context& context);

// Locks the adjustment boxes, the service box, the terminal and the parameter-file load while the
// device is in legal-for-trade mode (parLFT not 0), and unlocks them in industrial mode.
void ApplyLftLock(Context& context);

// Loading a parameter file writes the set into the device: the menu offers it above access level 0,
// outside legal-for-trade mode and on the pages that carry the file menu (Select, Parameter, Display).
bool parameterFileLoadAllowed(const Context& context);

} // namespace zw
