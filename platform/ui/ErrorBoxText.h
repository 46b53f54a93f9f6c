// What the error box says for a message, the same on every system: a full
// stop is added to a message whose last character is above ".".
#pragma once

#include <string>

std::string ErrorBoxText(const std::string& message);
