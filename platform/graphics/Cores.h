// How many cores this process may run on: those of its CPU affinity where the
// system tells it, else every core the machine has. At least 1.
#pragma once

int CoresThisProcessMayUse();
