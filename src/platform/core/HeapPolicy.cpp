#include "platform/core/HeapPolicy.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sc {

void HeapPolicy::apply() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
    // A fixed threshold also turns off glibc's raising of it.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

void HeapPolicy::releaseFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace sc
