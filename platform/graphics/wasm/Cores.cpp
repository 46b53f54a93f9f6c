// The cores the page may use: the browser's count, where the page may run
// threads at all (cross-origin isolated, built with them); else one.
#include "platform/graphics/Cores.h"

#include <emscripten.h>

#include <algorithm>

int CoresThisProcessMayUse()
{
#if defined(__EMSCRIPTEN_PTHREADS__)
    const int cores = EM_ASM_INT({
        const scope = typeof navigator !== 'undefined' ? navigator : null;
        if (scope && scope.hardwareConcurrency) return scope.hardwareConcurrency;
        if (typeof require === 'function') return require('os').cpus().length;
        return 1;
    });
    return std::max(1, cores);
#else
    return 1;
#endif
}
