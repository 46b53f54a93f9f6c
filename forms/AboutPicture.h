// The picture shown in the about box, as the bytes of a BMP file.
#pragma once

#include <span>

std::span<const unsigned char> AboutPictureBmp();
