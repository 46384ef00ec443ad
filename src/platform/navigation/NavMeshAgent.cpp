#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/PhysicsService.h"

namespace sc {

namespace {

// Farther than this from where the agent left its object counts as moved by others.
constexpr float kMovedByOthers = 1e-3f;

} // namespace

void NavMeshAgent::setDestination(Vec3 destination) {
    destination_ = destination;
    hasDestination_ = true;
    if (motion_) motion_->setDestination(destination);
}

void NavMeshAgent::warp(Vec3 position) {
    object().setPosition(position);
    lastWritten_ = position;
    if (motion_) motion_->warp(position);
}

void NavMeshAgent::setMesh(std::shared_ptr<const NavMesh> mesh) {
    if (motion_) motion_->setMesh(std::move(mesh));
}

void NavMeshAgent::onCreate() {
    motion_.emplace(run().log());
    motion_->setEnabled(false); // "activated" follows and turns it on
    NavigationService& nav = NavigationService::of(run());
    motion_->setMesh(nav.mesh());
    if (hasDestination_) motion_->setDestination(destination_);
    nav.addAgent(*this);
    PhysicsService::of(run()).registerAgentBody(object());
}

void NavMeshAgent::onActivate() {
    // Plans from where the object stands at its next move (a move while it was off is
    // caught there), so an agent built with a scene waits for the scene's mesh.
    motion_->setEnabled(true);
}

void NavMeshAgent::onDeactivate() {
    motion_->setEnabled(false);
    velocity_ = {};
}

void NavMeshAgent::onDestroy() {
    if (auto* physics = run().service<PhysicsService>()) physics->unregisterAgentBody(object());
}

void NavMeshAgent::step(float dt) {
    velocity_ = {};
    if (!motion_ || dt <= 0.0f) return;
    SceneObject& o = object();
    const Vec3 here = o.position();
    if (lastWritten_ && Vec3::distance(here, *lastWritten_) > kMovedByOthers) motion_->warp(here);
    motion_->setStoppingDistance(stoppingDistance);
    const Vec3 next = motion_->advance(here, dt, speed);
    if (next != here) {
        o.setPosition(next);
        velocity_ = motion_->velocity();
        const Vec3 heading{velocity_.x, 0.0f, velocity_.z};
        if (heading.sqrLength() > 1e-6f) o.setRotation(Quat::lookRotation(heading));
    }
    lastWritten_ = next;
}

void NavMeshAgent::describe(Fields<NavMeshAgent>& f) {
    f.field("speed", &NavMeshAgent::speed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .property("destination", &NavMeshAgent::destination, &NavMeshAgent::setDestination);
}

template <> void registerType<NavMeshAgent>() { addType<NavMeshAgent>("NavMeshAgent"); }

} // namespace sc
