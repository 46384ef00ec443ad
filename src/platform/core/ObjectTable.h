#pragma once
// The world's scene objects by slot: for each slot the object living there (or
// none), the slot's generation, and the object's local transform, in arrays
// indexed by the slot. Objects made together get neighbouring slots, so a pass
// over their components reads the transforms nearly in order. Transforms sit in
// fixed chunks that never move (positions apart from rotations and scales, see
// LocalTransform.h), so an object keeps the address of its own for its whole life
// (no lookup on every read). A freed slot bumps its generation, so ids
// handed out for it before read as none; ids stamped with another world's serial
// read as none too.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/LocalTransform.h"
#include "platform/core/SlotTable.h"

namespace sc {

class SceneObject;
class World;

class ObjectTable {
public:
    explicit ObjectTable(uint32_t serial) : slots_(serial) {}
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    uint32_t serial() const { return slots_.serial(); }

    // The live object the id names, or nullptr.
    SceneObject* find(Handle<World> id) const {
        SceneObject* const* o = slots_.find(id);
        return o ? *o : nullptr;
    }

    LocalTransform& transform(uint32_t slot) { return chunks_[slot / kChunk]->positions[slot % kChunk]; }
    const LocalTransform& transform(uint32_t slot) const {
        return chunks_[slot / kChunk]->positions[slot % kChunk];
    }
    // The object in a slot (nullptr when free), for walking the table.
    SceneObject* objectAt(uint32_t slot) const { return slots_.at(slot); }
    uint32_t capacity() const { return slots_.capacity(); }

    // Takes a slot for a new object (a freed one first), its transform reset, and
    // returns its id; fill() then puts the object there.
    Handle<World> open() {
        const uint32_t before = slots_.capacity();
        const uint32_t index = slots_.insert(nullptr);
        if (index < before)
            transform(index).reset();
        else if (index / kChunk == chunks_.size())
            chunks_.push_back(TransformChunk::make());
        return slots_.handle(index);
    }
    void fill(Handle<World> id, SceneObject* object) { slots_.at(id.index) = object; }
    // Frees a slot: every id handed out for it reads as none from now on.
    void close(uint32_t slot) { slots_.erase(slot); }

private:
    static constexpr uint32_t kChunk = TransformChunk::kCount;
    SlotTable<SceneObject*, World> slots_;
    std::vector<TransformChunk::Owner> chunks_;
};

} // namespace sc
