// The worked pixel of PixelRules.h, and the cases a student tries first.
#include "imaging/PixelRules.h"

static_assert(GreyLevel(10, 20, 40) == 23);
static_assert(BinaryLevel(23, 128) == 0);
static_assert(BinaryLevel(23, 23) == 255);

static_assert(GreyLevel(0, 0, 255) == 85);  // pure red
static_assert(GreyLevel(255, 255, 254) == 254);
static_assert(GreyLevel(1, 1, 0) == 0);
static_assert(GreyLevel(255, 255, 255) == 255);
static_assert(BinaryLevel(127, 128) == 0 && BinaryLevel(128, 128) == 255);
static_assert(BinaryLevel(0, 0) == 255 && BinaryLevel(254, 255) == 0 && BinaryLevel(255, 255) == 255);
