#pragma once
// A typed handle to an entry of a slot table (SlotTable, or the world's objects and
// components): the slot's index, the generation the slot had when the handle was made,
// and the serial of the table's owner. Generation 0 is none, so a default handle names
// nothing; a freed slot bumps its generation, so every handle made for it before reads
// as none; an owner resolves only handles that carry its own serial, so a handle from
// another world (tests nest runs) or another physics world reads as none there instead
// of naming whatever lives in the same slot. `Tag` only keeps handles of different
// tables apart at compile time.
#include <atomic>
#include <cstdint>
#include <functional>

namespace sc {

template <class Tag> struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t world = 0; // serial of the owner that handed it out

    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const Handle&) const = default;
    // Index and generation in one key, for tables of handles from one owner.
    constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    // The handle of that key from the owner with this serial.
    static constexpr Handle unpacked(uint64_t key, uint32_t world) {
        return {.index = uint32_t(key), .generation = uint32_t(key >> 32), .world = world};
    }
};

// A serial no other owner of handles in this process has (0 is never handed out).
inline uint32_t nextHandleSerial() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace sc

template <class Tag> struct std::hash<sc::Handle<Tag>> {
    size_t operator()(const sc::Handle<Tag>& h) const noexcept {
        return std::hash<uint64_t>{}(h.packed() ^ (uint64_t(h.world) << 48));
    }
};
