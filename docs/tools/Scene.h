// The picture the guide's figures start from: a small landscape drawn by
// code, so that the project owns every pixel of it.
#pragma once

#include "platform/graphics/Graphics.h"

// A 24-bit bitmap of `width` x `height` pixels: a sky that pales towards the
// horizon, a sun, far and near hills, a house and a tree, in colours whose
// grey levels spread over the whole range.
TBitmap DrawScene(int width, int height);
