#pragma once
// A short shake of the view, for hits: kick() starts it and the renderer moves the
// camera it draws from by offset() (SceneRenderer, frame step 7). The camera's object
// itself never moves, so nothing the game reads (its position, the audio listener)
// shakes. Put it on the object of a Camera. The shake follows scaled game time, so it
// holds while the game is paused; a stronger kick during a shake replaces it.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec3.h"

namespace sc {

class CameraShake : public Component {
public:
    float duration = 0.4f;  // seconds from a kick to stillness
    float amplitude = 0.3f; // metres of a kick of strength 1

    // Strength 0..1 (clamped); the shake fades out over `duration`.
    void kick(float strength);
    // Where the view stands off the camera's object now, in world metres.
    Vec3 offset() const;
    float strength() const { return strength_; }

    static void describe(Fields<CameraShake>& f);

private:
    double kickedAt_ = 0;
    float strength_ = 0;
};

} // namespace sc
