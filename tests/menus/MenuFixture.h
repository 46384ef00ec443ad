#pragma once
// A run with a temporary store, scenes made by code and a main camera that hears
// (the audio manager puts its sound-effect source on it at its first frame).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "audio/ZAudioManager.h"
#include "framework/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Camera.h"
#include "testsupport/CodeScenes.h"
#include "testsupport/QuietRun.h"

using testsupport::CodeScenes;

struct MenuFixture : ::testing::Test, testsupport::QuietRun {
    CodeScenes* scenes = &CodeScenes::install(run);
    sc::SceneObject* cameraObject = nullptr;

    MenuFixture() {
        for (const char* n : {"MainMenu", "LevelSelection", "VehicleSelection", "GamePlay", "GamePlay1"})
            scenes->scenes[n] = nullptr;
        cameraObject = &run.world().createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->addComponent<sc::Camera>();
    }
    sc::PreferenceStore& prefs() { return run.prefs(); }
    Z::GameManager& game() { return *Z::GameManager::Instance(); }
    Z::ZAudioManager& audio() { return *Z::ZAudioManager::Instance(); }
    sc::AudioSource& cameraSource() { return *cameraObject->getComponent<sc::AudioSource>(); }
    // Completes a requested load and returns the scene now active.
    std::string loadedScene() {
        run.frame();
        return run.activeSceneName();
    }
    sc::SceneObject& object(const std::string& name, sc::SceneObject* parent = nullptr, bool active = true) {
        sc::SceneObject& o =
            run.world().createObject(name, parent ? parent->ref() : sc::Ref<sc::SceneObject>());
        o.setActive(active);
        return o;
    }
};
