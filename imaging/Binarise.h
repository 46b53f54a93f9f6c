// Turning GreyImage into black and white at ThresholdValue, by the rule
// BinaryLevel of PixelRules.h.
#pragma once

#include "platform/graphics/Graphics.h"

enum class BinariseMode {
    Preview,  // GreyImage is only read
    Commit,   // the result is also stored back into GreyImage
};

// Writes the binarised GreyImage into the three bytes of each pixel of the
// target. Covers only the rows and columns that the target and GreyImage both
// have, and writes nothing into a target that is not 24-bit. Does not repaint.
void Binarise(TPicture& target, BinariseMode mode);
