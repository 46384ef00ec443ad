#include "platform/core/ComponentPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace sc {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kMaxPooled = 1024;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;
// Slabs start on a cache line, so blocks of 64 bytes each fill exactly one line;
// the smallest components (a 32-byte base and up to 16 bytes of their own) take
// 48-byte blocks, three to every two lines, so a pass over them reads three
// quarters of the memory 64-byte blocks would take.
constexpr std::align_val_t kSlabAlign{64};

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    unsigned char* cursor = nullptr;
    unsigned char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes{};
    std::vector<unsigned char*> slabs; // never freed (see pools())
};

Pools& pools() {
    // Never destroyed: components of a run still alive at exit free into it.
    static Pools* p = new Pools();
    return *p;
}

size_t classOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }

// Under AddressSanitizer every component gets its own heap block, so a use after
// free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

} // namespace

void* ComponentPool::allocate(size_t size) {
    if (!kPooling || size == 0 || size > kMaxPooled) return ::operator new(size);
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[classOf(size)];
    if (c.free) {
        FreeBlock* b = c.free;
        c.free = b->next;
        return b;
    }
    size_t block = (classOf(size) + 1) * kGranule;
    if (c.cursor == nullptr || c.cursor + block > c.end) {
        p.slabs.push_back(static_cast<unsigned char*>(::operator new(kSlabBytes, kSlabAlign)));
        c.cursor = p.slabs.back();
        c.end = c.cursor + kSlabBytes;
    }
    void* out = c.cursor;
    c.cursor += block;
    return out;
}

void ComponentPool::release(void* ptr, size_t size) noexcept {
    if (!ptr) return;
    if (!kPooling || size == 0 || size > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[classOf(size)];
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = c.free;
    c.free = b;
}

} // namespace sc
