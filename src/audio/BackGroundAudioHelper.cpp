#include "audio/BackGroundAudioHelper.h"

#include "audio/ZAudioManager.h"

static const sc::Registration<BackGroundAudioHelper> registration{"BackGroundAudioHelper"};

void BackGroundAudioHelper::describe(sc::Fields<BackGroundAudioHelper>& f) {
    f.field("_PlayOnStart", &BackGroundAudioHelper::_PlayOnStart);
}

void BackGroundAudioHelper::onFirstFrame() { Z::ZAudioManager::Instance()->PlayMusic(_PlayOnStart); }
