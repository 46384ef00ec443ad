#pragma once
// MainMenuControler: the main menu ("MainMenu"). It keeps the screen awake, opens
// the exit dialogue while the back key is held, and goes on to "LevelSelection",
// directly (OnPlayMode) or through the steering-choice panel (SelectSteer), which
// writes "mode" and "tilt" (no flush; nothing in the game reads them).
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class MainMenuControler : public sc::Component {
public:
    sc::AudioClipRef audio;
    sc::Ref<sc::SceneObject> Exit;
    sc::Ref<sc::SceneObject> steerSelection;
    sc::Ref<sc::SceneObject> Loading;

    // First frame: the screen never sleeps (timeout -1).
    void onFirstFrame() override;
    // Every frame: while escape (the back key) is held, and on a frame in which it
    // went down and up again, the exit dialogue opens.
    void onFrame() override;

    void OnExit();
    void OnYes();
    void OnNo();
    // The working rate and more-apps actions are UIHelper's; these do nothing.
    void OnRateUs();
    void OnMoreApps();
    void OnPlayMode(int no);
    void OnButtonSound();
    void SelectSteer(int no);

    int playMode() const { return mode; }

    static void describe(sc::Fields<MainMenuControler>& f);

private:
    int mode = 0;
};
