/*
 * Works out whether a lamp glows, asking its object's Light afresh on each call, and registers the
 * component with its two fields.
 */
#include "platform/view/LampGlow.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/Light.h"

namespace sc {

bool LampGlow::isLit() const {
    if (!isActiveAndEnabled()) return false;
    const Light* light = object().getComponent<Light>();
    return !light || light->isLit();
}

void LampGlow::describe(Fields<LampGlow>& f) {
    f.field("color", &LampGlow::color).field("size", &LampGlow::size);
}

template <> void registerType<LampGlow>() { addType<LampGlow>("LampGlow"); }

} // namespace sc
