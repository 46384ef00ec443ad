/*
 * Binds Light's fields and type to their names, and filters a world's lights down to the lit ones.
 */
#include "platform/graphics/Light.h"

#include "platform/core/World.h"

namespace sc {

void Light::describe(Fields<Light>& f) {
    f.field("shadows", &Light::shadows).field("color", &Light::color).field("intensity", &Light::intensity);
}

template <> void registerType<Light>() { addType<Light>("Light"); }

std::vector<Light*> litLights(World& world) {
    std::vector<Light*> out = world.findAll<Light>(); // active objects, enabled or not
    // Inactive objects are already gone, so this drops disabled lights; order is kept.
    std::erase_if(out, [](const Light* l) { return !l->isLit(); });
    return out;
}

} // namespace sc
