#pragma once
#include <cstddef>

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
} // namespace kwtest
