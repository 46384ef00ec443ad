#pragma once
// A navigation agent: walks its object over the scene's navigation mesh towards
// `destination` at `speed` metres per second of scaled time (time scale 0: it stands).
//
// Moment: NavigationService moves every agent at the start of the frame (step 2, after
// time advanced, before the fixed steps), so a destination set in one frame's update
// is walked from the next frame on, and the physics steps of that frame already see
// the object where the agent put it. The object turns to face where it walks.
//
// Destination: reading it returns exactly the last value set (also one set before the
// agent was created, e.g. from the scene). Setting the value it already has changes
// nothing, so a walker may set it every frame. Set on a disabled agent (component off,
// or object inactive) it is kept and walked to once the agent is enabled again.
// No mesh, a destination or agent off the mesh, or an unreachable destination: the
// agent stays where it is and logs one warning for that destination.
// Moved by other code (a teleport, a start pose): the agent plans again from there.
//
// Physics: the agent's object has a kinematic body for the component's lifetime
// (PhysicsService::registerAgentBody), so it meets trigger volumes like a body.
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec3.h"
#include "platform/navigation/NavAgentMotion.h"

namespace sc {

class NavMesh;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // metres per second
    float stoppingDistance = 0.0f; // stop this many metres short of the destination

    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    void setDestination(Vec3 destination);
    bool hasPath() const { return motion_ && motion_->hasPath(); }
    float remainingDistance() const { return motion_ ? motion_->remainingDistance() : 0.0f; }
    // Of the last move, metres per second.
    Vec3 velocity() const { return velocity_; }
    NavPathStatus pathStatus() const { return motion_ ? motion_->pathStatus() : NavPathStatus::NoMesh; }
    // Puts the object at `position` and plans from there.
    void warp(Vec3 position);

    // --- called by NavigationService ---
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    // One move of dt scaled seconds.
    void step(float dt);

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    static void describe(Fields<NavMeshAgent>& f);

private:
    std::optional<NavAgentMotion> motion_; // from "created" on
    Vec3 destination_;
    bool hasDestination_ = false;
    std::optional<Vec3> lastWritten_; // where this agent last put its object
    Vec3 velocity_;
};

} // namespace sc
