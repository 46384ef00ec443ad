#pragma once
// A slow turn of the view round a point, for a menu's backdrop: the renderer draws from
// the camera's place and heading turned about the vertical through `centre` by
// angleAt(unscaled time) (SceneRenderer, frame step 7). The camera's object itself never
// moves, so nothing the game reads moves with it, and a headless run (which draws
// nothing) does no work for it. Put it on the object of a Camera. The turn swings to and
// fro over `swing` degrees either side of the camera's own place, one full swing every
// `period` seconds, so the view never comes round to the back of the set.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

class CameraOrbit : public Component {
public:
    Vec3 centre{0, 0, 0}; // world point the view turns round
    float swing = 25.0f;  // degrees either side
    float period = 40.0f; // seconds for there and back

    // Degrees about the vertical at `seconds` since start.
    float angleAt(double seconds) const;
    // The view from `position` with `rotation` turned by angleAt(seconds) round centre.
    void apply(double seconds, Vec3& position, Quat& rotation) const;

    static void describe(Fields<CameraOrbit>& f);
};

} // namespace sc
