#include "platform/graphics/GraphicsTypes.h"

#include "platform/core/Fields.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/ParticleEmitter.h"

namespace sc {
template <> void registerType<Light>();
template <> void registerType<ParticleEmitter>();
} // namespace sc

namespace sc::graphics {

void registerTypes() {
    sc::registerType<sc::Light>();
    sc::registerType<sc::ParticleEmitter>();
}

} // namespace sc::graphics
