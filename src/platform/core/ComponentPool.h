#pragma once
// Size-class pools for components and scene objects. Every block of the same size class comes
// from the same slabs, so components (and objects) created together sit back to back
// and the every-frame pass walks memory in order instead of hopping between
// scattered heap blocks. Freed blocks are reused; slabs live until the process ends.
// Thread-safe (components are made on the main thread, but a lock costs little).
#include <cstddef>

namespace sc {

class ComponentPool {
public:
    static void* allocate(size_t size);
    static void release(void* p, size_t size) noexcept;
};

} // namespace sc
