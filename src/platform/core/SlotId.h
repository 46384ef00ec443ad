#pragma once
// A slot-table id: index plus generation. Generation 0 is "none"; a freed slot
// bumps its generation, so every id handed out for it before reads as none.
#include <cstdint>
#include <functional>

namespace sc {

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const SlotId&) const = default;
    constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
};

} // namespace sc

template <> struct std::hash<sc::SlotId> {
    size_t operator()(const sc::SlotId& id) const noexcept { return std::hash<uint64_t>{}(id.packed()); }
};
