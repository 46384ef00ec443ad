/*
 * Joins each listener to its run's roster on creation, takes it out on destruction, and registers
 * the component type.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/ComponentRoster.h"

namespace sc {

void AudioListener::onCreate() { ComponentRoster<AudioListener>::of(run()).add(*this); }

void AudioListener::onDestroy() { ComponentRoster<AudioListener>::of(run()).remove(*this); }

template <> void registerType<AudioListener>() { addType<AudioListener>("AudioListener"); }

} // namespace sc
