#include "platform/core/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sc {

void HeapPolicy::apply() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
    // A fixed threshold also turns off glibc's raising of it, and of the trim threshold
    // with it: left at 128 KiB, the top of the heap would go back to the system after a
    // frame's last free and be faulted in again by the next frame. releaseFree() trims at
    // the moments that free a lot.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
#endif
}

void HeapPolicy::releaseFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace sc
