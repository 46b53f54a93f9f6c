// Pixel memory in the browser: the module's heap, which grows up to the 4 GB
// that 32-bit addresses reach; a block it cannot grow to is refused.
#include "platform/graphics/PixelStorage.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/graphics/Exceptions.h"

void PixelDeleter::operator()(std::uint8_t* pixels) const noexcept { std::free(pixels); }

namespace {

// A size past what a 32-bit size_t holds would wrap to a small block.
bool Addressable(std::int64_t bytes)
{
    return static_cast<std::uint64_t>(bytes) <= std::numeric_limits<std::size_t>::max();
}

}  // namespace

PixelStorage AllocatePixels(std::int64_t bytes)
{
    if (bytes <= 0) return nullptr;
    if (!Addressable(bytes)) throw EOutOfMemory();
    auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!block) throw EOutOfMemory();
    return PixelStorage(block);
}

PixelStorage AllocateZeroedPixels(std::int64_t bytes)
{
    if (bytes <= 0) return nullptr;
    if (!Addressable(bytes)) throw EOutOfMemory();
    auto* block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(bytes), 1));
    if (!block) throw EOutOfMemory();
    return PixelStorage(block);
}
