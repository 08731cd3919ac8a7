#include "support/AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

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
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }

namespace kwtest
{
AllocationScope::AllocationScope() noexcept { allocations = 0; counting = true; }
AllocationScope::~AllocationScope() { counting = false; }
std::size_t AllocationScope::count() const noexcept { return allocations; }
} // namespace kwtest
