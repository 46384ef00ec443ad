/*
 * Handles the main menu's buttons and its back key. The exit dialogue is driven from two sides,
 * the escape key in onFrame and the OnExit and OnNo handlers. Both ways to the level screen show
 * Loading before asking for the scene; SelectSteer also stores the mode left by the last
 * OnPlayMode, which is 0 if there was none.
 */
#include "menus/MainMenuControler.h"

#include "menus/MainCameraAudio.h"
#include "platform/core/Input.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<MainMenuControler>() {
    sc::addType<MainMenuControler>("MainMenuControler");
}

// The strings are separate from the C++ names, so renaming a member does not rename its entry
// here.
void MainMenuControler::describe(sc::Fields<MainMenuControler>& f) {
    f.field("audio", &MainMenuControler::audio)
        .field("Exit", &MainMenuControler::Exit)
        .field("steerSelection", &MainMenuControler::steerSelection)
        .field("Loading", &MainMenuControler::Loading)
        .method("OnExit", &MainMenuControler::OnExit)
        .method("OnYes", &MainMenuControler::OnYes)
        .method("OnNo", &MainMenuControler::OnNo)
        .method("OnRateUs", &MainMenuControler::OnRateUs)
        .method("OnMoreApps", &MainMenuControler::OnMoreApps)
        .method("OnPlayMode", &MainMenuControler::OnPlayMode)
        .method("OnButtonSound", &MainMenuControler::OnButtonSound)
        .method("SelectSteer", &MainMenuControler::SelectSteer);
}

void MainMenuControler::onFirstFrame() { run().platform().sleepTimeout = -1; }

void MainMenuControler::onFrame() {
    // Held, or pressed and released within this frame: a short tap counts too.
    const sc::Input& in = run().input();
    // Runs again on each frame while the key is down, so an OnNo during a hold is undone on the
    // next frame.
    if (in.key(sc::Key::Escape) || in.keyDown(sc::Key::Escape)) Exit->setActive(true);
}

void MainMenuControler::OnExit() { Exit->setActive(true); }

void MainMenuControler::OnYes() { run().platform().quit(); }

void MainMenuControler::OnNo() { Exit->setActive(false); }

// Bound to buttons but empty: the rate and more-apps actions that work are UIHelper's.
void MainMenuControler::OnRateUs() {}

void MainMenuControler::OnMoreApps() {}

void MainMenuControler::OnPlayMode(int no) {
    // Kept in memory here; SelectSteer is what writes it to the preferences.
    mode = no;
    Loading->setActive(true);
    run().loadScene("LevelSelection");
}

void MainMenuControler::OnButtonSound() { MainCameraAudio::PlayOneShot(world(), audio); }

void MainMenuControler::SelectSteer(int no) {
    Loading->setActive(true);
    sc::PreferenceStore& prefs = run().prefs();
    prefs.setInt("mode", mode);
    prefs.setInt("tilt", no);
    steerSelection->setActive(false);
    run().loadScene("LevelSelection");
}
