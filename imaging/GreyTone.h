// Turning the original picture into grey levels in the working picture and GreyImage.
#pragma once

#include "platform/graphics/Graphics.h"

// The message that refuses the conversion, or nullptr when it may run. Shows
// nothing and changes nothing.
const char* GreyToneRefusal(const TPicture& original);

// Writes the grey level of each original pixel (GreyLevel of PixelRules.h)
// into the working picture (all three bytes) and GreyImage, then sets
// GreyToneDone. For use once GreyToneRefusal has allowed it; it never goes
// past the rows of any of the three, and leaves a working picture that is not
// 24-bit untouched.
void ConvertToGreyTone(TPicture& original, TPicture& working);
