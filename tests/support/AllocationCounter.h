#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

// Counts global allocations made on the calling thread while a scope is open, so a test
// can show that an audio-thread call allocates nothing.
namespace kwtest
{
struct AllocationScope
{
    AllocationScope() noexcept;
    ~AllocationScope();
    std::size_t count() const noexcept;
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
