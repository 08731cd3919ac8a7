#include "KwLazyPages.h"

#if defined(_WIN32)
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #include <windows.h>
#else
 #include <sys/mman.h>
#endif

void* kwReservePages (std::size_t bytes) noexcept
{
    if (bytes == 0)
        bytes = 1;
#if defined(_WIN32)
    // Committed at once, so a later write cannot fail; backed only as pages are touched.
    return VirtualAlloc (nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* p = mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
   #ifdef MADV_NOHUGEPAGE
    // A huge page would back 2 MB at the first write and undo the point.
    madvise (p, bytes, MADV_NOHUGEPAGE);
   #endif
    return p;
#endif
}

void kwReleasePages (void* start, std::size_t bytes) noexcept
{
    if (start == nullptr)
        return;
#if defined(_WIN32)
    (void) bytes;
    VirtualFree (start, 0, MEM_RELEASE);
#else
    munmap (start, bytes == 0 ? 1 : bytes);
#endif
}
