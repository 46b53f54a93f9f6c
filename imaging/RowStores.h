// How a row function writes its target pixels. Cached leaves them in the
// cache for whoever reads them next; Streamed writes whole cache lines
// straight to memory, which spares reading each line in first but leaves
// nothing cached (imaging/fast/StreamedStores.h). The plain rows always write
// through the cache.
#pragma once

enum class RowStores { Cached, Streamed };
