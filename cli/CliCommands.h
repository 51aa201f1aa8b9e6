#pragma once

#include "cli/CliSession.h"

#include <string>

namespace zw::cli {

// Each command returns its exit status; results go to standard output.
int runIdentify(CliSession& session);
int runSend(CliSession& session, const std::string& typed);

} // namespace zw::cli
