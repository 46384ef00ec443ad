/*
 * Registers Light through the specialization that Light.cpp defines, declared here so the call
 * binds to it.
 */
#include "platform/graphics/GraphicsTypes.h"

#include "platform/core/Fields.h"
#include "platform/graphics/Light.h"

namespace sc {
template <> void registerType<Light>();
} // namespace sc

namespace sc::graphics {

void registerTypes() { sc::registerType<sc::Light>(); }

} // namespace sc::graphics
