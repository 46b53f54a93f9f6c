// What screen readers are told of an image control's picture besides the
// control's name: its size, the same words on every back end.
#pragma once

#include <string>

#include "platform/graphics/Picture.h"

// "6 x 4 pixels" for a picture of 6 by 4; empty while it holds no bitmap or
// an empty one. Worked out when asked, so that a change of picture costs
// nothing more.
std::string SizeDescription(const TPicture& picture);
