#pragma once
// The footprint of a ring's trigger volume on the ground (its box collider, turned
// with its object) and the tests the stop in it needs: whether a point or any part
// of the vehicle is over it, and where a path first enters it.
//
// A vehicle counts as over the ring when any of its outline points (the corners and
// the middle of each side of its box, seen from above) is inside the footprint;
// that is when the ring's trigger reports it (the trigger is tall enough for the
// heights not to matter).
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace sc {

class SceneObject;

class RingVolume {
public:
    RingVolume() = default;
    // The box collider on `ring`; a ring without one is a 2 m circle round it.
    explicit RingVolume(const SceneObject& ring);

    Vec3 centre() const { return centre_; }
    // `grow`: metres added on every side (negative: shrunk).
    bool contains(Vec3 p, float grow = 0) const;
    bool overlaps(Vec3 position, Vec3 forward, float halfWidth, float halfLength, float grow = 0) const;
    // How far along the path (metres, on the ground) it first comes over the
    // footprint; none when it never does or starts over it.
    std::optional<float> entry(const std::vector<Vec3>& path) const;

private:
    Vec3 centre_;
    Vec3 axisX_{1, 0, 0}, axisZ_{0, 0, 1}; // the box's own axes on the ground, unit
    float halfX_ = 2, halfZ_ = 2;
    bool round_ = true;
};

} // namespace sc
