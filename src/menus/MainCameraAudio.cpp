/*
 * Looks up the main camera's audio source afresh on each call, so no reference is kept across
 * camera or scene changes.
 */
#include "menus/MainCameraAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Camera.h"

void MainCameraAudio::PlayOneShot(sc::World& world, const sc::AudioClipRef& clip) {
    sc::Ref<sc::Camera> camera(sc::mainCamera(world));
    sc::Ref<sc::AudioSource> source(camera->object().getComponent<sc::AudioSource>());
    source->PlayOneShot(clip);
}
