#pragma once

#include <cstddef>
#include <new>

// Storage the system backs with memory only where it is written. A buffer sized for the
// worst case (a recorder take) then costs an instance that never uses it nothing, while
// the reservation still means no allocation on the audio thread. The pages come zeroed.
void* kwReservePages (std::size_t bytes) noexcept;        // null when the system refuses
void kwReleasePages (void* start, std::size_t bytes) noexcept;

template <typename T>
struct KwLazyPageAllocator
{
    using value_type = T;

    KwLazyPageAllocator() noexcept = default;
    template <typename U>
    KwLazyPageAllocator (const KwLazyPageAllocator<U>&) noexcept {}

    T* allocate (std::size_t n)
    {
        if (n > static_cast<std::size_t> (-1) / sizeof (T))
            throw std::bad_array_new_length();
        if (auto* p = kwReservePages (n * sizeof (T)))
            return static_cast<T*> (p);
        throw std::bad_alloc();
    }

    void deallocate (T* p, std::size_t n) noexcept { kwReleasePages (p, n * sizeof (T)); }

    template <typename U>
    bool operator== (const KwLazyPageAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!= (const KwLazyPageAllocator<U>&) const noexcept { return false; }
};
