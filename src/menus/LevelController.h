#pragma once
// LevelController: the level-selection screen ("LevelSelection"). Ten level buttons
// under `Levels` (child i is level i+1; each has an Image, and its child 1 is the
// lock overlay, active while the level is locked). Levels unlock one after another
// ("UnlockLevels"); the chosen level goes to the play scenes through "LevelNo" and
// "Levelswaping": levels 7..10 are played as set-ups 3..6 with "Levelswaping" = 1.
//
// First frame: on a first run "UnlockLevels" becomes 1; the unlocked levels' lock
// overlays are hidden and the highest unlocked level is selected (level 1 once all
// ten are open). Selecting restores the previous button's sprite and colour, then
// highlights the new one (hover sprite, grey); the same button twice stays grey.
#include <string>
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"

class LevelController : public sc::Component {
public:
    sc::Ref<sc::SceneObject> Levels;
    sc::Ref<sc::Image> Loading;
    sc::AudioClipRef buttonaudio;
    std::vector<sc::AssetPath> HoverImgs;

    void onFirstFrame() override;

    // Button of level `no` (1..10); a locked level does nothing.
    void OnLevelSelect(int no);
    void OnPlay();
    void OnBack();

    int selected() const { return lastno; }

    static void describe(sc::Fields<LevelController>& f);

private:
    sc::Image& ButtonImage(int index) const;

    int lastno = 0;
    sc::AssetPath NormelImg;
};
