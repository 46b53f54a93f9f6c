/*
 * Obtains pixel blocks with malloc or calloc and releases them with free through the owning
 * pointer's deleter, so these must be changed together. A size of zero or less gives a null
 * pointer, while a refused allocation raises EOutOfMemory.
 */
#include "platform/graphics/PixelStorage.h"

#include <cstdlib>

#include "platform/graphics/Exceptions.h"

void PixelDeleter::operator()(std::uint8_t* pixels) const noexcept
{
    std::free(pixels);
}

PixelStorage AllocatePixels(std::int64_t bytes)
{
    if (bytes <= 0)
        return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!block)
        throw EOutOfMemory();
    return PixelStorage(block);
}

PixelStorage AllocateZeroedPixels(std::int64_t bytes)
{
    if (bytes <= 0)
        return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(bytes), 1));
    if (!block)
        throw EOutOfMemory();
    return PixelStorage(block);
}
