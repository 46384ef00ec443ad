/*
 * Starts a scene's music by handing one clip, set through a described field, to the audio manager
 * on the first frame.
 */
#include "audio/BackGroundAudioHelper.h"

#include "audio/ZAudioManager.h"

template <> void sc::registerType<BackGroundAudioHelper>() {
    sc::addType<BackGroundAudioHelper>("BackGroundAudioHelper");
}

void BackGroundAudioHelper::describe(sc::Fields<BackGroundAudioHelper>& f) {
    f.field("_PlayOnStart", &BackGroundAudioHelper::_PlayOnStart);
}

void BackGroundAudioHelper::onFirstFrame() { Z::ZAudioManager::Instance()->PlayMusic(_PlayOnStart); }
