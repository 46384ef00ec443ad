/*
 * Turns colliders into solid boxes for the mesh builder. addStaticColliders keeps the colliders
 * that pass isStatic and hands each to addCollider, which works out a world-space centre, half
 * sizes and rotation. Both static tests share one walk up the parents, looking for whatever could
 * move the collider.
 */
#include "platform/navigation/NavSceneGeometry.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sc {

namespace {

bool movesWithABody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent().get()) {
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->enabled()) return true;
        // Unlike a Rigidbody, an agent counts even while disabled, since its kinematic body lasts
        // as long as the component.
        if (o->getComponent<NavMeshAgent>()) return true;
    }
    return false;
}

} // namespace

bool NavSceneGeometry::isStatic(const Collider& c) {
    return c.isActiveAndEnabled() && !c.isTrigger && !movesWithABody(c.object());
}

bool NavSceneGeometry::isStaticAsBuilt(const Collider& c) {
    if (!c.enabled() || c.isTrigger || movesWithABody(c.object())) return false;
    for (const SceneObject* o = &c.object(); o; o = o->parent().get())
        if (!o->activeSelf()) return false;
    return true;
}

void NavSceneGeometry::addCollider(const Collider& c, NavMeshBuilder& builder) {
    const SceneObject& o = c.object();
    const ShapeDef shape = c.shapeFor(o.lossyScale());
    const Quat rotation = o.rotation();
    // The shape's centre is an offset along the object's own axes, so it is rotated before the
    // position is added.
    const Vec3 center = o.position() + rotation * Vec3{shape.center.x, shape.center.y, shape.center.z};
    Vec3 half;
    switch (shape.kind) {
    case ShapeKind::Box: half = Vec3{shape.size.x, shape.size.y, shape.size.z} * 0.5f; break;
    case ShapeKind::Capsule:
        // The height never falls below the diameter: height 1 with radius 0.8 gives a half height
        // of 0.8, not 0.5.
        half = {shape.radius, std::max(shape.height * 0.5f, shape.radius), shape.radius};
        break;
    case ShapeKind::Sphere: half = {shape.radius, shape.radius, shape.radius}; break;
    }
    // A flat box (a ground sheet) still gets a thin inside, so its top is a floor.
    constexpr float kThinnest = 0.005f;
    // A 10 x 0 x 10 sheet gets half sizes 5, 0.005, 5, which puts its top 0.005 above the sheet.
    half = {std::max(half.x, kThinnest), std::max(half.y, kThinnest), std::max(half.z, kThinnest)};
    builder.addBox(center, half, rotation);
}

size_t NavSceneGeometry::addStaticColliders(const World& world, NavMeshBuilder& builder) {
    size_t added = 0;
    for (Collider* c : world.findAll<Collider>()) {
        if (!isStatic(*c)) continue;
        addCollider(*c, builder);
        ++added;
    }
    return added;
}

} // namespace sc
