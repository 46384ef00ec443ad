/*
 * Swings a view about a vertical line by a sine of time, turning place and heading together so
 * that the centre keeps its spot in the picture.
 */
#include "platform/ui/CameraOrbit.h"

#include <cmath>
#include <numbers>

namespace sc {

float CameraOrbit::angleAt(double seconds) const {
    if (period <= 0) return 0;
    // Wrapped as a double before narrowing, so long runs stay smooth. With the defaults, 10 s
    // gives 25 degrees.
    const double phase = std::fmod(seconds, static_cast<double>(period)) / period;
    return swing * static_cast<float>(std::sin(phase * 2.0 * std::numbers::pi));
}

void CameraOrbit::apply(double seconds, Vec3& position, Quat& rotation) const {
    const Quat turn = Quat::angleAxis(angleAt(seconds), Vec3::up());
    position = centre + turn * (position - centre);
    rotation = turn * rotation;
}

void CameraOrbit::describe(Fields<CameraOrbit>& f) {
    f.field("centre", &CameraOrbit::centre)
        .field("swing", &CameraOrbit::swing)
        .field("period", &CameraOrbit::period);
}

template <> void registerType<CameraOrbit>() { addType<CameraOrbit>("CameraOrbit"); }

} // namespace sc
