#pragma once
// The world's scene objects by slot: for each slot the object living there (or
// none), the slot's generation, and the object's local transform, in arrays
// indexed by the slot. Objects made together get neighbouring slots, so a pass
// over their components reads the transforms nearly in order. Transforms sit in
// fixed chunks that never move, so an object keeps the address of its own for its
// whole life (no lookup on every read). A freed slot bumps its generation, so ids
// handed out for it before read as none; ids stamped with another world's serial
// read as none too.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/LocalTransform.h"
#include "platform/core/SlotId.h"

namespace sc {

class SceneObject;

class ObjectTable {
public:
    explicit ObjectTable(uint32_t serial) : serial_(serial) {}
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    uint32_t serial() const { return serial_; }

    // The live object the id names, or nullptr.
    SceneObject* find(SlotId id) const {
        if (id.world != serial_ || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

    LocalTransform& transform(uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }
    const LocalTransform& transform(uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }
    // The object in a slot (nullptr when free), for walking the table.
    SceneObject* objectAt(uint32_t slot) const { return slots_[slot].object; }
    uint32_t capacity() const { return uint32_t(slots_.size()); }

    // Takes a slot for a new object (a freed one first), its transform reset, and
    // returns its id; fill() then puts the object there.
    SlotId open() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
            transform(index) = {};
        } else {
            index = uint32_t(slots_.size());
            slots_.push_back({});
            if (index / kChunk == chunks_.size())
                chunks_.push_back(std::make_unique<LocalTransform[]>(kChunk));
        }
        return {.index = index, .generation = slots_[index].generation, .world = serial_};
    }
    void fill(SlotId id, SceneObject* object) { slots_[id.index].object = object; }
    // Frees a slot: every id handed out for it reads as none from now on.
    void close(uint32_t slot) {
        Slot& s = slots_[slot];
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(slot);
    }

private:
    struct Slot {
        SceneObject* object = nullptr;
        uint32_t generation = 1;
    };
    static constexpr uint32_t kChunk = 1024;
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<LocalTransform[]>> chunks_;
    std::vector<uint32_t> free_;
    uint32_t serial_;
};

} // namespace sc
