#pragma once
// Moves one walker along a navigation mesh towards a destination: the motion behind
// a navigation agent component, without the component. The owner calls advance()
// once per frame with the walker's position and scaled frame time, and writes the
// returned position back.
//
// Destinations: the value set is kept exactly and read back unchanged; the path goes
// to the mesh point nearest to it. Setting the same value again (as a walker does
// every frame) changes nothing. When no path can be made (no mesh, destination or
// walker off the mesh, destination unreachable) the walker stays put and one warning
// is logged for that destination, not one per frame; without a mesh, one for all
// destinations until a mesh is handed over (the navigation service's line says why).
//
// Not covered: avoiding other agents, off-mesh links, acceleration and turning (the
// walker moves at full speed straight along the corners).
#include "platform/log/Log.h"
#include "platform/math/Vec3.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace sc {

class NavAgentMotion {
public:
    // The log is the run's, which outlives every walker.
    explicit NavAgentMotion(Log& log);

    // Null detaches. A new mesh plans again towards the current destination.
    void setMesh(std::shared_ptr<const NavMesh> mesh);

    // A disabled walker keeps its destination and plans once enabled again.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    void setDestination(Vec3 destination);
    // The last value set, exactly; the origin before any.
    Vec3 destination() const { return destination_; }

    // Metres left along the path before stopping; 0 without a path.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres < 0.0f ? 0.0f : metres; }

    // The walker was put somewhere by other means: plan again from there.
    void warp(Vec3 position);

    // Moves at most speed * dt (metres per second, seconds) along the path and returns
    // the new position, at the mesh surface's height; returns `position` unchanged
    // while disabled or without a path.
    Vec3 advance(Vec3 position, float dt, float speed);

    bool hasPath() const { return next_ < corners_.size(); }
    float remainingDistance() const;
    // Of the last advance, metres per second.
    Vec3 velocity() const { return velocity_; }
    // Outcome of the last planning; Found also after arriving.
    NavPathStatus pathStatus() const { return status_; }

private:
    void plan();
    void warn();

    Log& log_;
    std::shared_ptr<const NavMesh> mesh_;
    bool enabled_ = true;
    Vec3 destination_;
    bool hasDestination_ = false;
    bool planPending_ = false;
    std::optional<Vec3> position_; // where the walker was last seen
    std::vector<Vec3> corners_;
    size_t next_ = 0; // corner being walked to
    Vec3 velocity_;
    float stoppingDistance_ = 0.0f;
    NavPathStatus status_ = NavPathStatus::NoMesh;
    bool freshPath_ = false;    // no step taken on the current path yet
    bool warned_ = false;       // the current destination has had its warning
    bool noMeshWarned_ = false; // "no navigation mesh" was said for the current mesh
};

} // namespace sc
