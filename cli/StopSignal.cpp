/*
 * Installs one handler for SIGINT and SIGTERM that only sets a flag, which stopSignalled polls.
 */
#include "cli/StopSignal.h"

#include <csignal>

namespace zw::cli {

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void askStop(int)
{
    stopAsked = 1;
}

} // namespace

void catchStopSignals()
{
    std::signal(SIGINT, askStop);
    std::signal(SIGTERM, askStop);
}

bool stopSignalled()
{
    return stopAsked != 0;
}

} // namespace zw::cli
