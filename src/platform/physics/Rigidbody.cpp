/*
 * Keeps the component's own copy of mass, kinematic flag and velocities, and passes changes on to
 * the physics world while a body exists there. Setters write the copy first and then the world;
 * the velocity getters ask the world first and fall back on the copy. The activation, deactivation
 * and destruction hooks only notify PhysicsService.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Run.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/PhysicsWorld.h"

namespace sc {

void Rigidbody::describe(Fields<Rigidbody>& f) {
    f.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .above(0)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("canSleep", &Rigidbody::canSleep);
}

template <> void registerType<Rigidbody>() { addType<Rigidbody>("Rigidbody"); }

// Null without a valid body id or without the service, so callers must test the result before
// using it.
PhysicsWorld* Rigidbody::liveWorld() const {
    if (!body_.valid()) return nullptr;
    auto* s = run().service<PhysicsService>();
    return s ? &s->world() : nullptr;
}

void Rigidbody::setMass(float kg) {
    mass_ = kg;
    if (PhysicsWorld* w = liveWorld()) w->setMass(body_, kg);
}

// The world gets the combined flag, not the argument: with agentDriven_ set, setKinematic(false)
// leaves the body kinematic there although isKinematic() already returns false.
void Rigidbody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (PhysicsWorld* w = liveWorld()) w->setKinematic(body_, kinematicInWorld());
}

Vec3 Rigidbody::velocity() const {
    const PhysicsWorld* w = liveWorld();
    return w ? w->velocity(body_) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (PhysicsWorld* w = liveWorld()) w->setVelocity(body_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* w = liveWorld();
    return w ? w->angularVelocity(body_) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 v) {
    angularVelocity_ = v;
    if (PhysicsWorld* w = liveWorld()) w->setAngularVelocity(body_, v);
}

// Without a live body the force is dropped, not kept for later, unlike a velocity.
void Rigidbody::addForce(Vec3 f) {
    if (PhysicsWorld* w = liveWorld()) w->addForce(body_, f);
}

void Rigidbody::addImpulse(Vec3 j) {
    if (PhysicsWorld* w = liveWorld()) w->addImpulse(body_, j);
}

bool Rigidbody::isSleeping() const {
    const PhysicsWorld* w = liveWorld();
    return w && !w->isAwake(body_);
}

void Rigidbody::onActivate() { PhysicsService::of(run()).bodyActivated(*this); }

void Rigidbody::onDeactivate() {
    if (auto* s = run().service<PhysicsService>()) s->bodyDeactivated(*this);
}

void Rigidbody::onDestroy() {
    if (auto* s = run().service<PhysicsService>()) s->bodyDestroyed(*this);
}

} // namespace sc
