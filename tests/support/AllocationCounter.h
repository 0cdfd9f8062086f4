#pragma once

#include <atomic>
#include <cstddef>

namespace ombrel::test
{

/** Counts heap allocations made by the arming thread while armed. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    std::size_t getCount() const noexcept;

private:
    std::size_t start;
};

} // namespace ombrel::test
