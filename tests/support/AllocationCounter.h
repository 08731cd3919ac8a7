#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

// Counts, on the calling thread while a scope is open, what an audio-thread call must never
// do: allocate (new, malloc, calloc, realloc), give memory back (delete, free) and wait
// for a lock (a mutex, a condition, a read-write lock or a semaphore). Under a sanitizer,
// which owns the C allocator and the locks, only new and delete are counted.
namespace kwtest
{
struct AllocationScope
{
    AllocationScope() noexcept;
    ~AllocationScope();
    std::size_t count() const noexcept;   // allocations
    std::size_t frees() const noexcept;
    std::size_t waits() const noexcept;
    // Whether the C allocator and the locks are counted in this build.
    static bool countsLibc() noexcept;
};

// Notes the order in which the given heap blocks are freed on the calling thread while the
// watch is open, so a test can show which object outlives which.
struct FreeOrderWatch
{
    static constexpr int kMaxWatched = 8;
    FreeOrderWatch (std::initializer_list<const void*> blocks) noexcept;
    ~FreeOrderWatch();
    // Positions in the watched list, in the order their blocks were freed.
    std::vector<int> order() const;
};
} // namespace kwtest
