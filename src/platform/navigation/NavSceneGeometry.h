#pragma once
// Hands a scene's static colliders to a navigation mesh builder as solid boxes.
//
// Static: the collider is enabled, its object active in the hierarchy, it is not a
// trigger, and neither its object nor a parent carries an enabled Rigidbody or a
// NavMeshAgent (those colliders move with a body). Shapes: a box is itself; a
// capsule becomes the box around it (2r x height x 2r, standing along its object's
// y axis); a sphere the cube around it. Sizes include the object's lossy scale, as
// the physics world sees them.
#include <cstddef>

namespace sc {

class World;
class Collider;
class NavMeshBuilder;

class NavSceneGeometry {
public:
    // Adds every static collider of the world's active objects; returns how many.
    static size_t addStaticColliders(const World& world, NavMeshBuilder& builder);
    static bool isStatic(const Collider& collider);
    // The same test for a world that is built but not started (the content
    // validator's), where objects count by their own active flags.
    static bool isStaticAsBuilt(const Collider& collider);
    // One collider's box, as addStaticColliders adds it.
    static void addCollider(const Collider& collider, NavMeshBuilder& builder);
};

} // namespace sc
