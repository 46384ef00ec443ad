#pragma once
// A slot-table id: index plus generation, stamped with the serial of the world
// that handed it out. Generation 0 is "none"; a freed slot bumps its generation,
// so every id handed out for it before reads as none; a world resolves only ids
// that carry its own serial, so an id from another run (tests nest runs) reads as
// none there instead of naming whatever lives in the same slot.
#include <cstdint>
#include <functional>

namespace sc {

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t world = 0; // serial of the world it belongs to

    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const SlotId&) const = default;
    // Index and generation in one key, for tables of ids from one world.
    constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    // The id of that key in the world with this serial.
    static constexpr SlotId unpacked(uint64_t key, uint32_t world) {
        return {.index = uint32_t(key), .generation = uint32_t(key >> 32), .world = world};
    }
};

} // namespace sc

template <> struct std::hash<sc::SlotId> {
    size_t operator()(const sc::SlotId& id) const noexcept {
        return std::hash<uint64_t>{}(id.packed() ^ (uint64_t(id.world) << 48));
    }
};
