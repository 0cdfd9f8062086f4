/*
 * Replaces the global new and delete operators so that heap allocations can be counted per thread.
 * Each thread has its own armed flag and running total, and the allocation functions add to the
 * total only while the flag is set. ScopedAllocationCounter notes the total when it is built, then
 * sets the flag. It clears the flag when destroyed, and getCount reports the growth since
 * construction.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    thread_local bool armed = false;
    thread_local std::size_t allocations = 0;

    void* allocate (std::size_t size)
    {
        if (armed)
            ++allocations;

        // malloc may return null for a zero-byte request, so zero is raised to one; a null result
        // is then a real failure and becomes std::bad_alloc.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (armed)
            ++allocations;

        const auto align = static_cast<std::size_t> (alignment);
        // std::aligned_alloc wants a size that is a multiple of the alignment, so the request is
        // rounded up: 10 bytes at alignment 16 gives (10 + 15) / 16 * 16 = 16, and 0 bytes becomes
        // 1 and then 16.
        const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;

        if (void* p = std::aligned_alloc (align, rounded))
            return p;

        throw std::bad_alloc();
    }
}

void* operator new (std::size_t size)                                   { return allocate (size); }
void* operator new[] (std::size_t size)                                 { return allocate (size); }
// The nothrow forms turn std::bad_alloc into a null result.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)               { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)             { return allocateAligned (size, a); }
// Blocks from both malloc and aligned_alloc are released with std::free, so every delete form
// ignores its size and alignment arguments.
void operator delete (void* p) noexcept                                 { std::free (p); }
void operator delete[] (void* p) noexcept                               { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                    { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                  { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept               { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept             { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept  { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

namespace ombrel::test
{

ScopedAllocationCounter::ScopedAllocationCounter() : start (allocations)
{
    armed = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    armed = false;
}

std::size_t ScopedAllocationCounter::getCount() const noexcept
{
    return allocations - start;
}

} // namespace ombrel::test
