#pragma once
// An object's pose relative to its parent (or the world, for a root): position in
// metres, rotation, scale. The world keeps these in arrays indexed by the object's
// slot (ObjectTable), not inside the objects, and keeps the position apart from the
// rest: what moves objects every frame reads and writes only positions, so a pass
// over many objects streams 12 bytes of pose an object instead of 40.
//
// A LocalTransform is the object's entry in that table and lives only there (it
// cannot be made or copied elsewhere): the position is its own field, the rotation
// and scale are found from its address, in the same chunk of the table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

class LocalTransform {
public:
    LocalTransform(const LocalTransform&) = delete;
    LocalTransform& operator=(const LocalTransform&) = delete;

    Vec3 position;
    Quat& rotation();
    const Quat& rotation() const;
    Vec3& scale();
    const Vec3& scale() const;
    // Back to the pose of a new object: at the origin, unrotated, unit scale.
    void reset();

private:
    friend struct TransformChunk;
    LocalTransform() = default;
};

// The rotation and scale of one object, beside the chunk's positions.
struct TransformRest {
    Quat rotation;
    Vec3 scale = Vec3::one();
};

// kCount objects' poses: all their positions, then all the rest, in one block aligned
// to its own power-of-two span, so that from a position's address the block is found
// by masking and the object's index by its offset.
struct TransformChunk {
    static constexpr size_t kCount = 1024;
    LocalTransform positions[kCount];
    TransformRest rest[kCount];

    static constexpr size_t kSpan = size_t(1) << 16;
    static_assert(sizeof(LocalTransform) == sizeof(Vec3),
                  "a position entry would hold more than the position");

    static TransformChunk& of(const LocalTransform* t) {
        return *reinterpret_cast<TransformChunk*>(reinterpret_cast<uintptr_t>(t) & ~uintptr_t(kSpan - 1));
    }
    size_t indexOf(const LocalTransform* t) const { return size_t(t - positions); }

    struct Free {
        void operator()(TransformChunk* c) const {
            c->~TransformChunk();
            ::operator delete (c, std::align_val_t{kSpan});
        }
    };
    using Owner = std::unique_ptr<TransformChunk, Free>;
    // Every entry a new object's pose.
    static Owner make() {
        return Owner(new (::operator new (sizeof(TransformChunk), std::align_val_t{kSpan})) TransformChunk);
    }
};
static_assert(sizeof(TransformChunk) <= TransformChunk::kSpan,
              "a chunk must fit the span its address is masked to");

inline Quat& LocalTransform::rotation() {
    TransformChunk& c = TransformChunk::of(this);
    return c.rest[c.indexOf(this)].rotation;
}
inline const Quat& LocalTransform::rotation() const { return const_cast<LocalTransform*>(this)->rotation(); }
inline Vec3& LocalTransform::scale() {
    TransformChunk& c = TransformChunk::of(this);
    return c.rest[c.indexOf(this)].scale;
}
inline const Vec3& LocalTransform::scale() const { return const_cast<LocalTransform*>(this)->scale(); }
inline void LocalTransform::reset() {
    position = {};
    rotation() = {};
    scale() = Vec3::one();
}

} // namespace sc
