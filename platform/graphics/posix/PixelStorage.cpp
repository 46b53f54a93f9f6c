// Pixel memory on Linux: large blocks on 2 MB pages where the system gives them.
#include "platform/graphics/PixelStorage.h"

#include <malloc.h>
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

// Every thread allocates from one heap. The C library would give each worker
// thread that reads or converts a band of a picture a heap of its own at its
// first allocation, with 64 MB of address space set aside for it, so that under
// an address-space limit (ulimit -v) the memory an open needs would grow with
// the number of cores. The bands allocate next to nothing, so sharing one heap
// costs them no time. Set as the program starts, before any thread allocates.
#if defined(__GLIBC__)
[[maybe_unused]] const bool oneHeapForEveryThread = ::mallopt(M_ARENA_MAX, 1) == 1;
#endif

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
