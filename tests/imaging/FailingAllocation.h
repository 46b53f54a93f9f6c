// Makes operator new fail on demand, to test what a failure at any allocation
// leaves behind. Only the tests' own program replaces operator new.
#pragma once

// While alive, the first `allowed` allocations succeed and every later one
// throws std::bad_alloc.
class AllocationLimit {
public:
    explicit AllocationLimit(long allowed);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // False in a build whose runtime keeps operator new to itself.
    static bool Works();
};
