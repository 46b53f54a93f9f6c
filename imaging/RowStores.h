// How a fast row writes its target pixels. Cached leaves them in the cache
// for whoever reads them next; Streamed writes whole cache lines straight to
// memory, which spares reading each line in first but leaves nothing cached
// (imaging/fast/StreamedStores.h). Only imaging/fast/ and its tests name it:
// the operations never see it.
#pragma once

enum class RowStores { Cached, Streamed };
