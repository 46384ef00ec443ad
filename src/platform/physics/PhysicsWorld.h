#pragma once
// The physics world of a run, on Bullet: rigid bodies, box / capsule / sphere colliders
// (static, or attached to a body at a local pose), fixed steps, contact reports and a
// closest-hit ray query. Everything is reached through BodyId / ColliderId handles; a
// stale handle reads as none (getters return defaults, setters do nothing and warn).
//
// One step (step(dt), dt normally kFixedStep):
//   1. triggers on bodies follow their bodies; dynamic velocities are recorded;
//   2. Bullet runs exactly one step of dt (kinematic bodies reach the pose given by
//      moveKinematic, dynamic bodies are integrated);
//   3. the pairs touching in the step are compared with the previous step's (a pair
//      starts touching at a contact point of zero or negative distance; a touching
//      pair of two solid colliders stays touching while Bullet keeps a contact point
//      for it, within its contact-breaking distance of a few centimetres, so a body
//      held or scraping against a wall is one contact, not an enter each time the
//      solver lifts it clear; trigger pairs keep to real overlap); contacts() is
//      rebuilt: trigger enters, trigger stays (every step while touching, the entering
//      step included), trigger exits, collision enters, each group sorted by the
//      colliders' `order`.
// A pair reports only when at least one side is on a body (kinematic counts). It is a
// trigger pair when either side is a trigger; otherwise its enter is a collision enter,
// reported only when a side is on a dynamic body. Static colliders never meet each other.
// Disabling or destroying a collider, moving it to another body, flipping its trigger
// flag, or destroying its body ends its contacts without an exit (a still-overlapping
// pair enters again on a later step). Switching a body between kinematic and dynamic
// keeps its contacts: no exit, no enter.
//
// Not covered: joints, continuous collision, per-collider materials on one body (a body
// uses its first solid collider's), layers and collision masks, sleeping callbacks.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/ContactReport.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/RaycastHit.h"

namespace sc {

struct PhysicsWorldState;

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f; // seconds

    explicit PhysicsWorld(PhysicsWorldDef def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds; dt <= 0 steps nothing and leaves no reports.
    void step(float dt = kFixedStep);
    // Reports of the last step, in delivery order. A callback run for one report may
    // disable or destroy colliders: check isCurrent() before delivering each report.
    const std::vector<ContactReport>& contacts() const;
    // Both colliders of the report are still alive and enabled.
    bool isCurrent(const ContactReport& report) const;

    BodyId createBody(const BodyDef& def);
    // The body's colliders stay, as static colliders at their current world poses.
    void destroyBody(BodyId id);
    bool isAlive(BodyId id) const;

    bool isKinematic(BodyId id) const;
    void setKinematic(BodyId id, bool kinematic);
    float mass(BodyId id) const;
    void setMass(BodyId id, float mass);

    PhysicsPose pose(BodyId id) const;
    // Teleport: the body is at `pose` now, with no velocity from the jump.
    void setPose(BodyId id, const PhysicsPose& pose);
    // Kinematic bodies: the pose to reach in the next step (its velocity follows from
    // the move). Dynamic bodies are teleported.
    void moveKinematic(BodyId id, const PhysicsPose& pose);

    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec3 v);
    Vec3 angularVelocity(BodyId id) const; // radians per second
    void setAngularVelocity(BodyId id, Vec3 w);
    void addForce(BodyId id, Vec3 force);     // newtons, for the next step
    void addImpulse(BodyId id, Vec3 impulse); // newton-seconds, at once
    bool isAwake(BodyId id) const;

    // Fails (none, with a warning) when def.body is set but stale.
    ColliderId createCollider(const ColliderDef& def);
    void destroyCollider(ColliderId id);
    bool isAlive(ColliderId id) const;

    bool isEnabled(ColliderId id) const;
    void setEnabled(ColliderId id, bool enabled);
    bool isTrigger(ColliderId id) const;
    void setTrigger(ColliderId id, bool trigger);
    void setShape(ColliderId id, const ShapeDef& shape);
    // World pose for a static collider, pose relative to its body otherwise.
    void setColliderPose(ColliderId id, const PhysicsPose& pose);
    // Moves the collider onto `body` at the relative `pose` (body none: static, `pose`
    // in the world).
    void setColliderBody(ColliderId id, BodyId body, const PhysicsPose& pose);
    BodyId body(ColliderId id) const;
    uint64_t owner(ColliderId id) const;

    // Closest solid (non-trigger, enabled) collider hit on the segment from -> to,
    // skipping the colliders of `ignore` (a vehicle casting its wheel rays).
    std::optional<RaycastHit> raycast(Vec3 from, Vec3 to, BodyId ignore = {}) const;

    size_t bodyCount() const;
    size_t colliderCount() const;

private:
    // The raycast vehicle's Bullet glue reaches the Bullet world and chassis bodies.
    friend class BulletVehicle;
    std::unique_ptr<PhysicsWorldState> state_;
};

} // namespace sc
