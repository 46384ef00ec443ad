/*
 * Brings up the game-state service, then the audio service, when its component is created.
 */
#include "framework/boot/Loader.h"

#include "audio/ZAudioManager.h"
#include "framework/GameManager.h"

namespace Z {

void Loader::onCreate() {
    Singleton<GameManager>::Create();
    Singleton<ZAudioManager>::Create();
}

} // namespace Z

template <> void sc::registerType<Z::Loader>() { sc::addType<Z::Loader>("Z.Loader"); }
