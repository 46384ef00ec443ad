#include "platform/animation/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

namespace sc {

Vec3 SmoothFollow::wantedPosition() const {
    const SceneObject& t = *target;
    Vec3 heading = t.forward();
    heading.y = 0.0f;
    heading = heading.normalized();
    if (heading.sqrLength() == 0.0f) heading = Vec3::forward(); // a target looking straight up or down
    return t.position() - heading * distance + Vec3::up() * height;
}

void SmoothFollow::follow(float dt) {
    if (!target) return;
    SceneObject& self = object();
    const Vec3 wanted = wantedPosition();
    Vec3 next = wanted;
    if (damping > 0.0f)
        next = Vec3::lerp(self.position(), wanted, 1.0f - std::exp(-damping * std::max(dt, 0.0f)));
    self.setPosition(next);
    const Vec3 look = target->position() - next;
    if (look.sqrLength() > 1e-10f) self.setRotation(Quat::lookRotation(look));
}

void SmoothFollow::onCreate() { AnimationService::of(run()).addFollower(*this); }

void SmoothFollow::describe(Fields<SmoothFollow>& f) {
    f.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("damping", &SmoothFollow::damping);
}

template <> void registerType<SmoothFollow>() { addType<SmoothFollow>("SmoothFollow"); }

} // namespace sc
