#include "platform/graphics/PixelStorage.h"

#include <cstddef>
#include <new>

#include "platform/graphics/Exceptions.h"

void PixelDeleter::operator()(std::uint8_t* pixels) const noexcept
{
    delete[] pixels;
}

PixelStorage AllocatePixels(std::int64_t bytes)
{
    if (bytes <= 0)
        return nullptr;
    auto* block = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)];
    if (!block)
        throw EOutOfMemory();
    return PixelStorage(block);
}
