#pragma once
// Exact ray queries against the shapes this physics world makes: boxes, spheres,
// capsules along y, compounds of them (and empty shapes, never hit). Bullet's own ray
// test against convex shapes goes through a convex cast that is only approximate: on a
// box of a few hundred metres (a road) its sub-simplex cast lands centimetres to
// decimetres off and its GJK cast misses outright at some points. Here the broadphase
// picks the candidates and each shape is met analytically. Internal to
// src/platform/physics.
//
// A ray that starts inside a shape does not hit that shape (as with Bullet's test).
#include <btBulletCollisionCommon.h>

#include <functional>
#include <optional>

namespace sc {

class ExactRaycast {
public:
    struct Hit {
        const btCollisionObject* object; // valid until the world changes
        int childIndex;                  // compound child hit, -1 otherwise
        btVector3 normal;                // world, unit
        btScalar fraction;               // of the way from -> to
    };

    // The closest object on the segment from -> to among those `accept` lets through.
    static std::optional<Hit> closest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                      const std::function<bool(const btCollisionObject&)>& accept);

    // The segment's first entry into `shape` placed at `pose`: the fraction and the
    // world normal, with the compound child in `childIndex`.
    static std::optional<Hit> shape(const btCollisionShape& shape, const btTransform& pose,
                                    const btVector3& from, const btVector3& to);
};

} // namespace sc
