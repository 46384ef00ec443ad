#pragma once
// A rigid body on a scene object. The colliders on its object and on children without
// a nearer body of their own make up its shape (see Collider.h).
//
// Moments: the body joins the physics world when the component is activated, at its
// object's world pose, and leaves it when deactivated (object hidden, component
// disabled or destroyed); its colliders then belong to the next body up or are static.
// A body made again starts at rest.
// Each fixed step (PhysicsService): a kinematic body goes where its object was moved
// (its velocity follows from the move); a dynamic body whose object was moved by code
// is teleported there; after the step dynamic bodies write their pose into their objects.
// Kinematic switch: at once, keeping contacts (no exit, no enter). An object with a
// navigation agent makes its rigid body kinematic while the agent is registered.
// `mass`, `isKinematic`, `velocity` and `angularVelocity` act at once on a live body;
// `drag`, `angularDrag` and `canSleep` are read when the body joins the world.
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"

namespace sc {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    float drag = 0.0f;         // fraction of the velocity lost per second
    float angularDrag = 0.05f; // the same for the spin
    bool canSleep = true;

    float mass() const { return mass_; } // kilograms
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    Vec3 velocity() const; // metres per second
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const; // radians per second
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 newtons);         // spread over the next step
    void addImpulse(Vec3 newtonSeconds); // at once
    bool isSleeping() const;
    bool hasBody() const { return body_.valid(); }
    BodyId physicsId() const { return body_; }

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    static void describe(Fields<Rigidbody>& f);

private:
    friend class PhysicsService;
    static constexpr size_t kUnlisted = size_t(-1);

    PhysicsWorld* liveWorld() const; // the world holding body_, or null
    bool kinematicInWorld() const { return kinematic_ || agentDriven_; }

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool agentDriven_ = false;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    BodyId body_{};
    PhysicsPose pose_{}; // last pose pushed to or read from the world
    size_t slot_ = kUnlisted;
};

} // namespace sc
