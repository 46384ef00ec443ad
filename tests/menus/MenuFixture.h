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

struct CodeScenes : sc::SceneProvider {
    std::map<std::string, std::function<void(sc::World&)>> scenes;
    std::vector<std::string> buildList() const override {
        std::vector<std::string> names;
        for (const auto& [name, fn] : scenes) names.push_back(name);
        return names;
    }
    bool buildScene(const std::string& name, sc::World& world) override {
        if (auto it = scenes.find(name); it != scenes.end() && it->second) it->second(world);
        return true;
    }
};

struct MenuFixture : ::testing::Test {
    sc::Log log;
    sc::Run run{log};
    CodeScenes* scenes = nullptr;
    sc::SceneObject* cameraObject = nullptr;

    MenuFixture() {
        log.setConsole(false);
        log.setCapture(true);
        run.setPreferences(sc::PreferenceStore::openTemporary(log));
        auto provider = std::make_unique<CodeScenes>();
        scenes = provider.get();
        for (const char* n : {"MainMenu", "LevelSelection", "VehicleSelection", "GamePlay", "GamePlay1"})
            scenes->scenes[n] = nullptr;
        run.setSceneProvider(std::move(provider));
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
