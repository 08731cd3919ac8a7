#include "support/AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

thread_local const void* watched[kwtest::FreeOrderWatch::kMaxWatched] {};
thread_local int numWatched = 0;
thread_local int freed[kwtest::FreeOrderWatch::kMaxWatched] {};
thread_local int numFreed = 0;

void release (void* p) noexcept
{
    for (int i = 0; i < numWatched; ++i)
        if (watched[i] == p && numFreed < kwtest::FreeOrderWatch::kMaxWatched)
            freed[numFreed++] = i;
    std::free (p);
}

void* allocate (std::size_t n)
{
    if (counting) ++allocations;
    if (void* p = std::malloc (n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

void* allocateNoThrow (std::size_t n) noexcept
{
    if (counting) ++allocations;
    return std::malloc (n == 0 ? 1 : n);
}
} // namespace

// Every form of new and delete is replaced, so a block always returns to the allocator
// it came from (std::stable_sort, for one, takes its buffer with the nothrow form).
void* operator new (std::size_t n) { return allocate (n); }
void* operator new[] (std::size_t n) { return allocate (n); }
void* operator new (std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow (n); }
void* operator new[] (std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow (n); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }

namespace kwtest
{
AllocationScope::AllocationScope() noexcept { allocations = 0; counting = true; }
AllocationScope::~AllocationScope() { counting = false; }
std::size_t AllocationScope::count() const noexcept { return allocations; }

FreeOrderWatch::FreeOrderWatch (std::initializer_list<const void*> blocks) noexcept
{
    numWatched = 0;
    numFreed = 0;
    for (const void* b : blocks)
        if (numWatched < kMaxWatched)
            watched[numWatched++] = b;
}

FreeOrderWatch::~FreeOrderWatch() { numWatched = 0; }

std::vector<int> FreeOrderWatch::order() const
{
    const int n = numFreed;   // read before the vector allocates
    int copy[kMaxWatched];
    for (int i = 0; i < n; ++i)
        copy[i] = freed[i];
    return std::vector<int> (copy, copy + n);
}
} // namespace kwtest
