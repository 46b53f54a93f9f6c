// The tests' own operator new, which fails when AllocationLimit says so
// (FailingAllocation.h).
#include "tests/imaging/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The thread sanitizer's runtime defines operator new itself and cannot have
// it replaced, so there the limit does nothing.
#if defined(__SANITIZE_THREAD__)
#define KALVOSH_KEEPS_OPERATOR_NEW
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KALVOSH_KEEPS_OPERATOR_NEW
#endif
#endif

namespace {

constexpr long unlimited = -1;
// Allocations may come from several threads at once.
std::atomic<long> allocationsLeft = unlimited;

[[maybe_unused]] void* Allocate(std::size_t size)
{
    // Takes one allocation from the count. If another thread changed it meanwhile, the exchange
    // reloads `left` and the loop tries again, so no allocation is counted twice. With 2 allowed
    // the count goes 2, 1, 0; it then stays at 0 and every later call throws. A negative count
    // skips both the loop and the throw.
    long left = allocationsLeft.load();
    while (left > 0 && !allocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0)
        throw std::bad_alloc();
    // malloc(0) may return null, which would look like a failure, while operator new must give a
    // real pointer even for size 0.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

[[maybe_unused]] void* AllocateOrNull(std::size_t size) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

AllocationLimit::AllocationLimit(long allowed) { allocationsLeft = allowed; }
// Goes back to no limit, not to an earlier one, so limits must not be nested: the end of an inner
// one would lift the outer.
AllocationLimit::~AllocationLimit() { allocationsLeft = unlimited; }

#if defined(KALVOSH_KEEPS_OPERATOR_NEW)
bool AllocationLimit::Works() { return false; }
#else
bool AllocationLimit::Works() { return true; }

// Every form, so that a sanitizer's own versions never bypass the limit.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
// Memory from every operator new above comes from malloc, so each form of delete has to use free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#endif
