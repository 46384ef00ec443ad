#pragma once
// Creation parameters of the physics world, its bodies and its colliders, as plain
// structs with defaults (fill them with designated initializers).
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"

namespace sc {

enum class ShapeKind { Box, Capsule, Sphere };

// A collider's shape in its own frame. `center` offsets the shape from the collider's
// pose. Capsules stand along their local y axis; `height` is the whole height, caps
// included (a height under twice the radius gives a sphere).
struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{};
    Vec3 size{1, 1, 1};  // box: full edge lengths
    float radius = 0.5f; // capsule, sphere
    float height = 2.0f; // capsule

    static ShapeDef box(Vec3 center, Vec3 size) {
        return {.kind = ShapeKind::Box, .center = center, .size = size};
    }
    static ShapeDef capsule(Vec3 center, float radius, float height) {
        return {.kind = ShapeKind::Capsule, .center = center, .radius = radius, .height = height};
    }
    static ShapeDef sphere(Vec3 center, float radius) {
        return {.kind = ShapeKind::Sphere, .center = center, .radius = radius};
    }
};

struct BodyDef {
    PhysicsPose pose{};
    float mass = 1.0f;
    // Kinematic bodies are moved by their owner (moveKinematic), not by forces. An
    // object steered by a navigation agent gets a kinematic body too, so that it meets
    // triggers like any other body.
    bool isKinematic = false;
    Vec3 velocity{};
    Vec3 angularVelocity{};
    float linearDamping = 0.0f; // fraction of velocity lost per second
    float angularDamping = 0.05f;
    bool canSleep = true;
};

// A collider with `body` none is static (ground, walls): its pose is a world pose.
// On a body, `pose` is relative to the body (a collider may sit on a child object).
// A body's friction and restitution are those of its first enabled solid collider.
struct ColliderDef {
    ShapeDef shape{};
    BodyId body{};
    PhysicsPose pose{};
    bool isTrigger = false;
    bool enabled = true;
    uint64_t owner = 0; // the caller's key, handed back in contact reports and ray hits
    uint64_t order = 0; // creation order; contact reports are sorted by it
    float friction = 0.6f;
    float restitution = 0.0f;
};

struct PhysicsWorldDef {
    Vec3 gravity{0, -9.81f, 0};
    // Receives one line per refused call (a stale handle, a bad size). Unset: stderr.
    std::function<void(std::string_view)> warn{};
};

} // namespace sc
