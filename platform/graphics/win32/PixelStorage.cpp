// Pixel memory on Windows: every block comes straight from the system's
// virtual memory, which hands out pages that are already zero and takes them
// back whole when the block is freed.
#include "platform/graphics/PixelStorage.h"

#include <windows.h>

#include <cstdint>

#include "platform/graphics/Exceptions.h"

void PixelDeleter::operator()(std::uint8_t* pixels) const noexcept
{
    if (pixels)
        ::VirtualFree(pixels, 0, MEM_RELEASE);
}

// Only committed: each page is given physical memory when first written, so
// an untouched block costs next to nothing. Pages larger than 4 KB would need
// a right that ordinary users lack (SeLockMemoryPrivilege), so none are asked
// for.
PixelStorage AllocatePixels(std::int64_t bytes)
{
    if (bytes <= 0)
        return nullptr;
    void* block = ::VirtualAlloc(nullptr, static_cast<SIZE_T>(bytes), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block)
        throw EOutOfMemory();
    return PixelStorage(static_cast<std::uint8_t*>(block));
}

// Fresh pages from the system are zero already.
PixelStorage AllocateZeroedPixels(std::int64_t bytes)
{
    return AllocatePixels(bytes);
}
