/*
 * Turns a summed clock into an angle and applies that angle to the pose recorded on the first
 * frame, so pose rounding does not build up from move to move. onFrame asks angleAt before and
 * after adding the frame's delta, and writes the pose when the two answers differ.
 */
#include "menus/CameraOrbit.h"

#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

template <> void sc::registerType<CameraOrbit>() { sc::addType<CameraOrbit>("CameraOrbit"); }

void CameraOrbit::describe(sc::Fields<CameraOrbit>& f) {
    f.field("centre", &CameraOrbit::centre)
        .field("period", &CameraOrbit::period)
        .field("step", &CameraOrbit::step);
}

float CameraOrbit::angleAt(double seconds) const {
    if (period <= 0 || seconds <= 0) return 0;
    // Rounds down to the last step reached: with period 60 and step 0.5, 10.7 s becomes 10.5 s,
    // which is 0.175 of a turn or 63 degrees.
    if (step > 0) seconds = std::floor(seconds / step) * step;
    const double turns = seconds / period;
    return static_cast<float>(360.0 * (turns - std::floor(turns)));
}

void CameraOrbit::onFrame() {
    if (run().config().headless) return;
    sc::SceneObject& self = object();
    if (!started_) {
        // The scene's own view: every later pose is this one turned round the centre.
        started_ = true;
        startPosition_ = self.position();
        startRotation_ = self.rotation();
        return;
    }
    const float before = angleAt(elapsed_);
    elapsed_ += run().time().unscaledDeltaTime;
    const float angle = angleAt(elapsed_);
    if (angle == before) return; // between steps: leave the pose (and the picture) alone
    const sc::Quat turn = sc::Quat::angleAxis(angle, sc::Vec3::up());
    self.setPosition(centre + turn * (startPosition_ - centre));
    self.setRotation(turn * startRotation_);
}
