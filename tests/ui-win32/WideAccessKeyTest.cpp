// The access key of a caption as Windows hands captions and keys over, in
// UTF-16, which the message loop finds a form's control by.
#include <gtest/gtest.h>

#include "platform/ui/win32/AccessKeys.h"

namespace {

TEST(WideMarkedKeyTest, ReadsTheCaptionsAndKeysWindowsHandsOver)
{
    EXPECT_EQ(MarkedKey(L"Grey &Tone"), L't');
    EXPECT_EQ(MarkedKey(L"&Écran"), L'é');
    EXPECT_EQ(MarkedKey(std::wstring{L'&', L'X'}), L'x');
    EXPECT_EQ(MarkedKey(L"No key"), 0);
}

}  // namespace
