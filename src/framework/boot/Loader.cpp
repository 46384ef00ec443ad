#include "framework/boot/Loader.h"

#include "audio/ZAudioManager.h"
#include "framework/GameManager.h"

namespace Z {

static const sc::Registration<Loader> registration{"Z.Loader"};

void Loader::onCreate() {
    Singleton<GameManager>::Create();
    Singleton<ZAudioManager>::Create();
}

} // namespace Z
