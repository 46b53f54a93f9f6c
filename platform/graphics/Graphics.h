// Pictures and bitmaps: the pixel layer that the imaging code and the image
// controls read and write through. No user interface and no Qt here; the
// operating-system calls are in FileIO (files), PixelStorage (memory) and
// Cores (how many cores the process may use).
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
