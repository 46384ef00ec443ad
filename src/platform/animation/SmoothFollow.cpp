/*
 * Places the camera anew on each follow() call: the target's movement first settles whether it is
 * reversing, then the camera blends towards the wanted position, and last it turns to look from
 * where it ended up. trackReversing() has to run before wantedPosition(), which takes the held or
 * the live heading by the flag set there. The state kept between frames is the target's last
 * position and the held heading; losing the target resets the flags that make both count.
 */
#include "platform/animation/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

namespace sc {

Vec3 SmoothFollow::targetHeading() const {
    Vec3 heading = target->forward();
    heading.y = 0.0f;
    heading = heading.normalized();
    if (heading.sqrLength() == 0.0f) heading = Vec3::forward(); // a target looking straight up or down
    return heading;
}

Vec3 SmoothFollow::wantedPosition() const {
    const Vec3 heading = reversing_ ? heldHeading_ : targetHeading();
    return target->position() - heading * distance + Vec3::up() * height;
}

void SmoothFollow::trackReversing(float dt) {
    const Vec3 at = target->position();
    const bool measured = hasLastTarget_ && dt > 0.0f;
    const Vec3 moved = at - lastTargetPosition_;
    // Stored before the early returns, so that switching steadyWhileReversing on later measures
    // one frame's movement and not everything since the start.
    lastTargetPosition_ = at;
    hasLastTarget_ = true;
    if (!steadyWhileReversing) {
        reversing_ = false;
        return;
    }
    if (!measured) return;
    const Vec3 heading = targetHeading();
    const float along = moved.dot(heading) / dt; // m/s, negative backwards
    // Between -0.5 and 0.5 m/s neither branch runs, so a target near standstill does not flip the
    // state back and forth.
    if (!reversing_ && along < -kReverseSpeed) {
        // Hold the heading the camera looks along now, so nothing jumps.
        Vec3 look = at - object().position();
        look.y = 0.0f;
        heldHeading_ = look.sqrLength() > 1e-6f ? look.normalized() : heading;
        reversing_ = true;
    } else if (reversing_ && along > kReverseSpeed) {
        reversing_ = false;
    }
    if (reversing_) {
        Vec3 turned = Vec3::lerp(heldHeading_, heading, 1.0f - std::exp(-kReverseTurnDamping * dt));
        turned.y = 0.0f;
        // Blending two opposite headings can pass close to zero length; the old heading is kept
        // then, as there is no direction to normalize.
        if (turned.sqrLength() > 1e-6f) heldHeading_ = turned.normalized();
    }
}

void SmoothFollow::follow(float dt) {
    if (!target) {
        hasLastTarget_ = false;
        reversing_ = false;
        return;
    }
    trackReversing(dt);
    SceneObject& self = object();
    const Vec3 wanted = wantedPosition();
    Vec3 next = wanted;
    if (damping > 0.0f)
        next = Vec3::lerp(self.position(), wanted, 1.0f - std::exp(-damping * std::max(dt, 0.0f)));
    self.setPosition(next);
    const Vec3 look = target->position() - next;
    // With the camera on top of the target there is no direction to look in, so the last rotation
    // stays.
    if (look.sqrLength() > 1e-10f) self.setRotation(Quat::lookRotation(look));
}

void SmoothFollow::onCreate() { AnimationService::of(run()).addFollower(*this); }

void SmoothFollow::describe(Fields<SmoothFollow>& f) {
    f.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("damping", &SmoothFollow::damping)
        .field("steadyWhileReversing", &SmoothFollow::steadyWhileReversing);
}

template <> void registerType<SmoothFollow>() { addType<SmoothFollow>("SmoothFollow"); }

} // namespace sc
