#include "platform/ui/CameraOrbit.h"

#include <cmath>
#include <numbers>

#include "platform/core/Quat.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

namespace sc {

void CameraOrbit::describe(Fields<CameraOrbit>& f) {
    f.field("target", &CameraOrbit::target)
        .field("radius", &CameraOrbit::radius)
        .field("height", &CameraOrbit::height)
        .field("lookHeight", &CameraOrbit::lookHeight)
        .field("degreesPerSecond", &CameraOrbit::degreesPerSecond);
}

static const Registration<CameraOrbit> registration{"CameraOrbit"};

void CameraOrbit::onFirstFrame() {
    startTime_ = run().time().unscaledTime;
    if (const SceneObject* centre = target.get()) {
        const Vec3 off = object().position() - centre->position();
        startDegrees_ = std::atan2(off.x, off.z) * 180.0f / std::numbers::pi_v<float>;
    }
}

void CameraOrbit::onFrame() {
    if (run().config().headless) return;
    const SceneObject* centre = target.get();
    if (!centre) return;
    const float degrees =
        startDegrees_ + degreesPerSecond * static_cast<float>(run().time().unscaledTime - startTime_);
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec3 focus = centre->position() + Vec3{0, lookHeight, 0};
    const Vec3 eye = centre->position() + Vec3{std::sin(a) * radius, height, std::cos(a) * radius};
    object().setPosition(eye);
    object().setRotation(Quat::lookRotation(focus - eye));
}

} // namespace sc
