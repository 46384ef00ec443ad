#include "platform/navigation/NavAgentMotion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace sc {

namespace {

// The same value bit for bit, so a NaN set every frame still counts as unchanged.
bool sameValue(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

} // namespace

NavAgentMotion::NavAgentMotion(Log& log) : log_(log) {}

void NavAgentMotion::setMesh(std::shared_ptr<const NavMesh> mesh) {
    mesh_ = std::move(mesh);
    noMeshWarned_ = false;
    corners_.clear();
    next_ = 0;
    if (hasDestination_) {
        planPending_ = true;
        if (enabled_ && position_) plan();
    }
}

void NavAgentMotion::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    velocity_ = {};
    if (!enabled_) {
        // The path is dropped; the destination is kept and planned again on enabling,
        // from wherever the walker is by then.
        corners_.clear();
        next_ = 0;
        planPending_ = hasDestination_;
        return;
    }
    if (planPending_ && position_) plan();
}

void NavAgentMotion::setDestination(Vec3 destination) {
    if (hasDestination_ && sameValue(destination, destination_)) return;
    destination_ = destination;
    hasDestination_ = true;
    warned_ = false;
    planPending_ = true;
    if (enabled_ && position_) plan();
}

void NavAgentMotion::warp(Vec3 position) {
    position_ = position;
    velocity_ = {};
    if (hasDestination_) {
        planPending_ = true;
        if (enabled_) plan();
    }
}

void NavAgentMotion::plan() {
    planPending_ = false;
    corners_.clear();
    next_ = 0;
    if (!mesh_) {
        status_ = NavPathStatus::NoMesh;
        warn();
        return;
    }
    NavPath path = mesh_->findPath(*position_, destination_);
    status_ = path.status;
    if (!path.found()) {
        warn();
        return;
    }
    corners_ = std::move(path.corners);
    next_ = 1; // corner 0 is the start itself
    freshPath_ = true;
}

void NavAgentMotion::warn() {
    if (warned_) return;
    warned_ = true;
    // Without a mesh no destination can be reached: said once, not for each of them.
    if (status_ == NavPathStatus::NoMesh && std::exchange(noMeshWarned_, true)) return;
    std::string text = fmt::format("Navigation agent cannot go to ({:.2f}, {:.2f}, {:.2f}): {}",
                                   destination_.x, destination_.y, destination_.z, toString(status_));
    if (status_ == NavPathStatus::StartOffMesh)
        text += fmt::format(" (agent at ({:.2f}, {:.2f}, {:.2f}))", position_->x, position_->y, position_->z);
    log_.warning(text);
}

float NavAgentMotion::remainingDistance() const {
    if (!hasPath()) return 0.0f;
    float total = Vec3::distance(*position_, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        total += Vec3::distance(corners_[i - 1], corners_[i]);
    return total;
}

Vec3 NavAgentMotion::advance(Vec3 position, float dt, float speed) {
    velocity_ = {};
    position_ = position;
    if (!enabled_) return position;
    if (planPending_) plan();
    if (!hasPath()) return position;

    // A new path starts where the walker stands on the mesh, which the path's first
    // corner is (a walker slightly above or beside the mesh is put onto it).
    const Vec3 start = freshPath_ ? corners_[0] : position;
    freshPath_ = false;
    position_ = start;

    const float toStop = std::max(0.0f, remainingDistance() - stoppingDistance_);
    const float step = (dt > 0.0f && speed > 0.0f) ? speed * dt : 0.0f;
    // Within a tenth of a millimetre of the stop counts as there, so rounding never
    // leaves the walker one frame short of it.
    const bool arrives = step >= toStop - 1e-4f;
    Vec3 pos = start;
    if (arrives && stoppingDistance_ == 0.0f) {
        pos = corners_.back();
    } else {
        float budget = std::min(step, toStop);
        while (budget > 0.0f && hasPath()) {
            const Vec3 target = corners_[next_];
            const float d = Vec3::distance(pos, target);
            if (d <= budget) {
                pos = target;
                budget -= d;
                ++next_;
            } else {
                pos = pos + (target - pos) * (budget / d);
                budget = 0.0f;
            }
        }
        // Between corners the straight line may cut above or below a sloped or bumpy
        // floor: take the floor's height there.
        const NavAgentSettings& s = mesh_->settings();
        const Vec3 extents{s.cellSize, s.height, s.cellSize};
        if (std::optional<Vec3> floor = mesh_->nearestPoint(pos, extents)) pos.y = floor->y;
    }
    if (arrives) {
        corners_.clear();
        next_ = 0;
    }
    if (dt > 0.0f) velocity_ = (pos - start) * (1.0f / dt);
    position_ = pos;
    return pos;
}

} // namespace sc
