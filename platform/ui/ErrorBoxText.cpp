// The error box's text (ErrorBoxText.h).
#include "platform/ui/ErrorBoxText.h"

// The last byte of a UTF-8 character beyond ASCII is above "." too, so the
// test on the last byte is the test on the last character.
std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}
