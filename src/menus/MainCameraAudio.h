#pragma once
// The menus' "play the click once on the main camera's audio source": the first
// audio source on the main camera's object (the one ZAudioManager puts there when the
// camera is the listener, unless the scene authored one). A scene without a main
// camera or without a source on it is a scene error, logged at the callback.
#include "platform/audio/AudioClipRef.h"

namespace sc {
class World;
}

class MainCameraAudio {
public:
    static void PlayOneShot(sc::World& world, const sc::AudioClipRef& clip);
};
