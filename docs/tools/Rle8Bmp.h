// Writing an 8-bit picture as a run-length encoded BMP file (compression 1,
// "RLE8"), the smallest form of the about box's picture that the program's
// reader takes.
#pragma once

#include <cstdint>
#include <vector>

#include "docs/tools/Palette.h"

// The bytes of the file: the 14-byte file header, the 40-byte information
// header (rows bottom-up, 8 bits, compression 1, 96 dots per inch, 256
// colours used), the palette of 256 entries, then each row from the bottom
// up as runs and absolute groups, each row ended by 0, 0 and the last by
// 0, 1 (end of bitmap) as well.
std::vector<std::uint8_t> Rle8BmpFile(const IndexedPicture& picture);
