#include "platform/graphics/PixelStorage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/graphics/Exceptions.h"

void PixelDeleter::operator()(std::uint8_t* pixels) const noexcept
{
    std::free(pixels);
}

namespace {

// A block at least this large is backed by 2 MB pages where the system allows
// it: filling a fresh 24-megapixel picture then takes a few dozen page faults
// instead of tens of thousands, and walking it misses the TLB far less often.
constexpr std::int64_t kHugePageBytes = std::int64_t{2} << 20;

void PreferHugePages(std::uint8_t* block, std::int64_t bytes)
{
    if (bytes < kHugePageBytes)
        return;
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block) / pageSize * pageSize;
    const auto end = reinterpret_cast<std::uintptr_t>(block) + static_cast<std::uintptr_t>(bytes);
    // Only advice: where it is refused the block works the same on small pages.
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

PixelStorage AllocatePixels(std::int64_t bytes)
{
    if (bytes <= 0)
        return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (!block)
        throw EOutOfMemory();
    PreferHugePages(block, bytes);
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
