#pragma once

// Where the programs under test were built. The build writes these into a source file of their own,
// so the other test sources name no build folder and compile the same in every checkout.

namespace zw::e2e {

const char* simPath();
const char* cliPath();
const char* gatewayPath();

} // namespace zw::e2e
