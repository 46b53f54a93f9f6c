// The picture shown in the about box, as the bytes of a BMP file. Made by
// docs/tools/MakeAboutPicture.cpp from the guide's landscape.
#pragma once

#include <span>

std::span<const unsigned char> AboutPictureBmp();
