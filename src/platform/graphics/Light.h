#pragma once
// A light on a scene object, shining along the object's forward axis. Runtime state
// only: the renderer reads it when it draws. Its on/off switch is the component's own
// enabled flag (the scene's "enabled"); a light lights while it is enabled and its
// object is active in the hierarchy.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/graphics/LightShadows.h"
#include "platform/math/Color.h"

namespace sc {

class World;

class Light : public Component {
public:
    LightShadows shadows = LightShadows::None;
    Color color = Color::white();
    float intensity = 1.0f;

    bool isLit() const { return isActiveAndEnabled(); }

    static void describe(Fields<Light>& f);
};

// The lights that light now (enabled, on active objects), in creation order. Valid
// inside the current callback only.
std::vector<Light*> litLights(World& world);

} // namespace sc
