/*
 * Reduces a ring's box collider to a centre, two ground axes and two half sizes, then answers each
 * question through one point test. The vehicle test and the path walk only choose sample points
 * and hand them to that test, so they share its flattened view and its strict edge: a point
 * exactly on the border is outside.
 */
#include "app/autopilot/RingVolume.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace sc {

namespace {
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
} // namespace

RingVolume::RingVolume(const SceneObject& ring) {
    centre_ = flat(ring.position());
    const BoxCollider* box = ring.getComponent<BoxCollider>();
    // Leaving here keeps the header's defaults, a circle in which halfX_ serves as the radius.
    if (!box) return;
    const Vec3 scale = ring.lossyScale();
    centre_ = flat(ring.transformPoint(box->center));
    axisX_ = flat(ring.right()).normalized();
    axisZ_ = flat(ring.forward()).normalized();
    halfX_ = 0.5f * box->size.x * std::fabs(scale.x);
    halfZ_ = 0.5f * box->size.z * std::fabs(scale.z);
    round_ = false;
}

bool RingVolume::contains(Vec3 p, float grow) const {
    const Vec3 d = flat(p) - centre_;
    if (round_) return d.length() < halfX_ + grow;
    return std::fabs(d.dot(axisX_)) < halfX_ + grow && std::fabs(d.dot(axisZ_)) < halfZ_ + grow;
}

bool RingVolume::overlaps(Vec3 position, Vec3 forward, float halfWidth, float halfLength, float grow) const {
    const Vec3 f = flat(forward).normalized();
    const Vec3 r{f.z, 0, -f.x};
    for (float a : {-1.0f, 0.0f, 1.0f})
        for (float b : {-1.0f, 0.0f, 1.0f})
            if (contains(position + f * (a * halfLength) + r * (b * halfWidth), grow)) return true;
    return false;
}

std::optional<float> RingVolume::entry(const std::vector<Vec3>& path) const {
    if (path.empty() || contains(path.front())) return std::nullopt;
    constexpr float kStep = 0.05f; // metres
    float walked = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 a = flat(path[i]), b = flat(path[i + 1]);
        const float len = Vec3::distance(a, b);
        // A zero-length segment takes no step, so s / len never divides by zero.
        for (float s = 0; s < len; s += kStep)
            if (contains(a + (b - a) * (s / len))) return walked + s;
        walked += len;
    }
    // The steps stop short of a segment's end; the next segment's start covers a joint, but the
    // last corner needs its own test.
    return contains(path.back()) ? std::optional<float>(walked) : std::nullopt;
}

} // namespace sc
