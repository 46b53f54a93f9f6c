// The picture shown in the about box, as the bytes of a BMP file: the file
// forms/AboutPicture.bmp (made by docs/tools/MakeAboutPicture.cpp from the
// guide's landscape), compiled in by the build (forms/CMakeLists.txt).
#pragma once

#include <span>

std::span<const unsigned char> AboutPictureBmp();
