/*
 * Registers three component types through template specialisations defined in other source files.
 * C++ needs each specialisation declared before its first use, hence the declarations ahead of
 * registerTypes().
 */
#include "audio/GameAudioTypes.h"

#include "audio/BackGroundAudioHelper.h"
#include "audio/UIAudioMenuHandler.h"
#include "audio/ZAudioManager.h"
#include "platform/core/Fields.h"

namespace sc {
template <> void registerType<::BackGroundAudioHelper>();
template <> void registerType<::UIAudioMenuHandler>();
template <> void registerType<Z::ZAudioManager>();
} // namespace sc

namespace Z::audio {

void registerTypes() {
    sc::registerType<::BackGroundAudioHelper>();
    sc::registerType<::UIAudioMenuHandler>();
    sc::registerType<Z::ZAudioManager>();
}

} // namespace Z::audio
