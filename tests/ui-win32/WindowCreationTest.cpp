// A window Windows will not create is reported with the system's reason, not
// as running out of memory.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/win32/WindowCreation.h"

// Checks which exception ThrowWindowNotCreated raises for the calling thread's last Windows error:
// a general one with the system's reason, or EOutOfMemory when memory ran out. One test gets its
// error from a real failed call, the other sets it by hand.
TEST(WindowCreationTest, AWindowOfAClassNoOneRegisteredSaysSoInsteadOfOutOfMemory)
{
    const HWND window = ::CreateWindowExW(0, L"KalvoshNoSuchClass", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_EQ(window, nullptr);
    try {
        // Must follow the failed creation closely, since another Windows call could replace the
        // last error.
        ThrowWindowNotCreated(L"KalvoshNoSuchClass");
    } catch (const EOutOfMemory&) {
        FAIL() << "reported as running out of memory";
    } catch (const Exception& e) {
        // A search backwards from position 0 can match only at the start, so 0 means the message
        // begins with this text.
        EXPECT_EQ(e.Message().rfind("Cannot create a window of class KalvoshNoSuchClass: ", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("(error 1411)"), std::string::npos) << e.Message();  // ERROR_CLASS_DOES_NOT_EXIST
    }
}

TEST(WindowCreationTest, WindowsRunningOutOfMemoryIsOutOfMemory)
{
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_THROW(ThrowWindowNotCreated(L"KalvoshForm"), EOutOfMemory);
}
