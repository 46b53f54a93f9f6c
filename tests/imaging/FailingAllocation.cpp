#include "tests/imaging/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

constexpr long unlimited = -1;
long allocationsLeft = unlimited;

}  // namespace

AllocationLimit::AllocationLimit(long allowed) { allocationsLeft = allowed; }
AllocationLimit::~AllocationLimit() { allocationsLeft = unlimited; }

void* operator new(std::size_t size)
{
    if (allocationsLeft == 0)
        throw std::bad_alloc();
    if (allocationsLeft > 0)
        --allocationsLeft;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
