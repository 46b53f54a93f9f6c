// Closing the Windows seam's file handles (FileHandle.h).
#include "platform/graphics/win32/FileHandle.h"

#include <windows.h>

bool FileHandle::Close()
{
    if (!IsOpen())
        return false;
    return ::CloseHandle(std::exchange(handle_, kNone)) != 0;
}
