/*
 * Registers both audio components through one call; declaring the specializations first makes the
 * calls use the definitions beside each class.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"

namespace sc {
template <> void registerType<AudioListener>();
template <> void registerType<AudioSource>();
} // namespace sc

namespace sc::audio {

void registerTypes() {
    sc::registerType<sc::AudioListener>();
    sc::registerType<sc::AudioSource>();
}

} // namespace sc::audio
