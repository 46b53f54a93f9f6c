// Reducing a colour picture to one of at most 256 colours, for the about
// box's picture, which is stored with a 256-colour palette.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Graphics.h"

// A picture whose pixels are indices into a palette: `indices` holds the rows
// top row first, `width` indices each, without padding.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<TRGBQuad> palette;
    std::vector<std::uint8_t> indices;
};

// The 24-bit `bitmap` with a palette of exactly 256 colours. Up to 256
// distinct colours are kept as they are (the palette filled up with black);
// more are grouped by median cut: the group of colours spread widest along
// one of red, green and blue is halved there, at the pixel of the middle,
// until there are 256 groups, and each group becomes its mean colour. Every
// pixel then takes the nearest colour of the palette.
IndexedPicture ReduceToPalette(const TBitmap& bitmap);
