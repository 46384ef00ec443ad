#pragma once
// BackGroundAudioHelper: a scene's background music. Before its first frame it asks
// ZAudioManager to play `_PlayOnStart` (remembered but silent while music is off).
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class BackGroundAudioHelper : public sc::Component {
public:
    sc::AudioClipRef _PlayOnStart;

    void onFirstFrame() override;

    static void describe(sc::Fields<BackGroundAudioHelper>& f);
};
