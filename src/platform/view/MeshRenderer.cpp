/*
 * Names the shape, colour and shadow switch as fields and registers the component type; drawing
 * happens elsewhere, from these values.
 */
#include "platform/view/MeshRenderer.h"

namespace sc {

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
    f.field("primitive", &MeshRenderer::primitive)
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::castShadows);
}

template <> void registerType<MeshRenderer>() { addType<MeshRenderer>("MeshRenderer"); }

} // namespace sc
