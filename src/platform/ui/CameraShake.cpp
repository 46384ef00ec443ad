#include "platform/ui/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Run.h"

namespace sc {

namespace {
// Remaining strength `age` seconds after a kick of `strength`: a quadratic fade.
float fade(float strength, double age, float duration) {
    if (duration <= 0 || age < 0 || age >= duration) return 0;
    const float left = 1.0f - static_cast<float>(age) / duration;
    return strength * left * left;
}
} // namespace

void CameraShake::kick(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    const double now = run().time().time;
    if (strength < fade(strength_, now - kickedAt_, duration)) return;
    kickedAt_ = now;
    strength_ = strength;
}

Vec3 CameraShake::offset() const {
    const double age = run().time().time - kickedAt_;
    const float k = fade(strength_, age, duration) * amplitude;
    if (k == 0) return {};
    // Two unrelated frequencies per axis, so the shake does not read as a circle.
    const auto t = static_cast<float>(age);
    return {k * std::sin(t * 71.0f) * 0.8f + k * 0.2f * std::sin(t * 23.0f), k * std::sin(t * 53.0f + 1.3f),
            k * 0.4f * std::sin(t * 37.0f + 2.1f)};
}

void CameraShake::describe(Fields<CameraShake>& f) {
    f.field("duration", &CameraShake::duration).field("amplitude", &CameraShake::amplitude);
}

template <> void registerType<CameraShake>() { addType<CameraShake>("CameraShake"); }

} // namespace sc
