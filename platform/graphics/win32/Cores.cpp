// The cores on Windows: those of the process's affinity mask.
#include "platform/graphics/Cores.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>

// A process runs in one group of at most 64 processors unless it asks for
// more, so its mask names every core it may use.
int CoresThisProcessMayUse()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(static_cast<std::uint64_t>(process));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
