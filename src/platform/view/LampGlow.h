#pragma once
// A lamp that glows: while it is lit the renderer draws its object as a bright core (a
// sphere at the object's world transform, too bright for light or shade to dim) inside
// a soft translucent halo `size` metres across. It is lit while a Light on the same
// object lights, so whatever switches that light (the emergency lights' flash pattern)
// switches the glow in the same frame; a lamp object without a Light is always lit
// (headlights, beacons). Drawing only: no state of its own, no per-frame work.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace sc {

class LampGlow : public Component {
public:
    Color color = Color::white();
    float size = 1.0f; // halo diameter, metres

    // Enabled, on an active object, and its object's Light (if any) lights.
    bool isLit() const;

    static void describe(Fields<LampGlow>& f);
};

} // namespace sc
