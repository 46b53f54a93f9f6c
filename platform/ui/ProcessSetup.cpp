/*
 * Changes one process-wide signal setting, which the program's threads all share.
 */
#include "platform/ui/ProcessSetup.h"

#include <csignal>

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
