/*
 * Replaces the global new and delete and, where the build allows, the C allocator and the blocking
 * lock calls, so a test can see what a stretch of code does on its own thread. Each replacement
 * notes the event in thread-local state and then passes the call on to the real function.
 * AllocationScope zeroes the counters and switches counting on for its lifetime, while
 * FreeOrderWatch fills a list of pointers that the release path compares with each freed block.
 * The two work independently, so frees are matched against the watch even with no scope open.
 */
#include "support/AllocationCounter.h"
#include <cstdlib>
#include <new>

#if defined(__linux__) && defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
 #define KW_COUNT_LIBC 1
 #include <dlfcn.h>
 #include <pthread.h>
 #include <semaphore.h>
#else
 #define KW_COUNT_LIBC 0
#endif

namespace
{
// Thread-local, so work on other threads never shows up in a test's counts. The constant initial
// values mean that reading them inside malloc runs no initialiser.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;
thread_local std::size_t releases = 0;
thread_local std::size_t lockWaits = 0;

thread_local const void* watched[kwtest::FreeOrderWatch::kMaxWatched] {};
thread_local int numWatched = 0;
// Holds positions in watched, not addresses: watching { a, b } and freeing b, then a, leaves 1, 0.
thread_local int freed[kwtest::FreeOrderWatch::kMaxWatched] {};
thread_local int numFreed = 0;

inline void countAllocation() noexcept { if (counting) ++allocations; }

// Every free passes here once, whichever layer is replaced.
inline void countRelease (void* p) noexcept
{
    // Freeing null is a legal no-op, so it counts as no release.
    if (p == nullptr) return;
    if (counting) ++releases;
    // Runs whether or not counting is on. A match stays in the watched list, so an address that is
    // handed out again and freed again is noted again, until freed is full.
    for (int i = 0; i < numWatched; ++i)
        if (watched[i] == p && numFreed < kwtest::FreeOrderWatch::kMaxWatched)
            freed[numFreed++] = i;
}
} // namespace

#if KW_COUNT_LIBC
// The C allocator is replaced for the whole program (new and delete go through it), the
// blocks still come from glibc's own.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);

// Counted before the call is forwarded, so a request that fails counts too. A realloc adds one
// allocation and no release, even if the block moves.
void* malloc (std::size_t n) noexcept                { countAllocation(); return __libc_malloc (n); }
void* calloc (std::size_t n, std::size_t s) noexcept { countAllocation(); return __libc_calloc (n, s); }
void* realloc (void* p, std::size_t n) noexcept      { countAllocation(); return __libc_realloc (p, n); }
void free (void* p) noexcept                         { countRelease (p); __libc_free (p); }
}

namespace
{
// The real functions behind the waits, looked up once; dlsym takes none of these locks.
template <typename Fn>
Fn next (const char* name) noexcept { return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name)); }

// Counts calls that may block, not actual blocking: taking a free mutex adds one as well.
inline void countWait() noexcept { if (counting) ++lockWaits; }
} // namespace

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* m) noexcept
{
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
    countWait();
    return real (m);
}

int pthread_cond_wait (pthread_cond_t* c, pthread_mutex_t* m) noexcept
{
    static const auto real = next<int (*) (pthread_cond_t*, pthread_mutex_t*)> ("pthread_cond_wait");
    countWait();
    return real (c, m);
}

int pthread_cond_timedwait (pthread_cond_t* c, pthread_mutex_t* m, const struct timespec* t) noexcept
{
    static const auto real = next<int (*) (pthread_cond_t*, pthread_mutex_t*, const struct timespec*)> ("pthread_cond_timedwait");
    countWait();
    return real (c, m, t);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l) noexcept
{
    static const auto real = next<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_rdlock");
    countWait();
    return real (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l) noexcept
{
    static const auto real = next<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_wrlock");
    countWait();
    return real (l);
}

int sem_wait (sem_t* s)
{
    static const auto real = next<int (*) (sem_t*)> ("sem_wait");
    countWait();
    return real (s);
}
}

namespace
{
void* allocate (std::size_t n)
{
    // malloc (0) may return null, which would look like exhaustion here, so a zero-size new asks
    // for one byte. No count is taken, because the malloc above already does it and each new would
    // count twice.
    if (void* p = std::malloc (n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* allocateNoThrow (std::size_t n) noexcept { return std::malloc (n == 0 ? 1 : n); }
void release (void* p) noexcept { std::free (p); }
} // namespace
#else
namespace
{
void* allocate (std::size_t n)
{
    // In this branch malloc is not replaced, so new has to count for itself, and direct malloc
    // calls go unnoticed.
    countAllocation();
    if (void* p = std::malloc (n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* allocateNoThrow (std::size_t n) noexcept
{
    countAllocation();
    return std::malloc (n == 0 ? 1 : n);
}
void release (void* p) noexcept { countRelease (p); std::free (p); }
} // namespace
#endif

// Every form of new and delete is replaced, so a block always returns to the allocator
// it came from (std::stable_sort, for one, takes its buffer with the nothrow form).
void* operator new (std::size_t n) { return allocate (n); }
void* operator new[] (std::size_t n) { return allocate (n); }
void* operator new (std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow (n); }
void* operator new[] (std::size_t n, const std::nothrow_t&) noexcept { return allocateNoThrow (n); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
// The size is not needed, since free finds the block by its address alone.
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }

namespace kwtest
{
// Scopes must not be nested on one thread: an inner one zeroes the outer one's counts, and its end
// stops the counting for both.
AllocationScope::AllocationScope() noexcept { allocations = releases = lockWaits = 0; counting = true; }
AllocationScope::~AllocationScope() { counting = false; }
std::size_t AllocationScope::count() const noexcept { return allocations; }
std::size_t AllocationScope::frees() const noexcept { return releases; }
std::size_t AllocationScope::waits() const noexcept { return lockWaits; }
bool AllocationScope::countsLibc() noexcept { return KW_COUNT_LIBC != 0; }

FreeOrderWatch::FreeOrderWatch (std::initializer_list<const void*> blocks) noexcept
{
    numWatched = 0;
    numFreed = 0;
    // Blocks past the first kMaxWatched are ignored; the rest keep their list position as index.
    for (const void* b : blocks)
        if (numWatched < kMaxWatched)
            watched[numWatched++] = b;
}

FreeOrderWatch::~FreeOrderWatch() { numWatched = 0; }

std::vector<int> FreeOrderWatch::order() const
{
    const int n = numFreed;   // read before the vector allocates
    // A stack array is enough, as countRelease never lets numFreed exceed kMaxWatched.
    int copy[kMaxWatched];
    for (int i = 0; i < n; ++i)
        copy[i] = freed[i];
    return std::vector<int> (copy, copy + n);
}
} // namespace kwtest
