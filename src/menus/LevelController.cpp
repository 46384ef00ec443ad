/*
 * Runs the level list from stored progress to the hand-off for play. onFirstFrame reads the unlock
 * count, hides the matching locks and passes a level to OnLevelSelect, which keeps the choice in
 * lastno; OnPlay then writes that choice to the preferences and loads the vehicle screen. Level
 * numbers count from 1 while children and HoverImgs count from 0, hence the `no - 1` indexing.
 * NormelImg holds the sprite the highlighted button had before its highlight.
 */
#include "menus/LevelController.h"

#include "menus/MainCameraAudio.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<LevelController>() { sc::addType<LevelController>("LevelController"); }

namespace {
constexpr const char* kUnlockLevels = "UnlockLevels";
constexpr const char* kLevelNo = "LevelNo";
constexpr const char* kLevelswaping = "Levelswaping";
} // namespace

void LevelController::describe(sc::Fields<LevelController>& f) {
    f.field("Levels", &LevelController::Levels)
        .field("Loading", &LevelController::Loading)
        .field("buttonaudio", &LevelController::buttonaudio)
        .field("HoverImgs", &LevelController::HoverImgs)
        .method("OnLevelSelect", &LevelController::OnLevelSelect)
        .method("OnPlay", &LevelController::OnPlay)
        .method("OnBack", &LevelController::OnBack);
}

sc::Image& LevelController::ButtonImage(int index) const {
    sc::Ref<sc::SceneObject> button = Levels->child(size_t(index));
    return *sc::Ref<sc::Image>(button->getComponent<sc::Image>());
}

void LevelController::onFirstFrame() {
    lastno = 0;
    sc::PreferenceStore& prefs = run().prefs();
    int u = prefs.getInt(kUnlockLevels, 0);
    // Primed with level 1's sprite because the first OnLevelSelect, with lastno at 0, writes
    // NormelImg back to button 0.
    NormelImg = ButtonImage(0).sprite;
    if (u == 0) {
        prefs.setInt(kUnlockLevels, 1);
        u = 1;
    }
    const int buttons = int(Levels->childCount());
    // Has to come before the OnLevelSelect call below, which returns early while the level's lock
    // is still active.
    for (int i = 0; i < u && i < buttons; ++i) Levels->child(size_t(i))->child(1)->setActive(false);
    int s = prefs.getInt(kUnlockLevels, 0);
    // All ten open: level 1 is preselected. A stored count past the last button (a
    // damaged store) counts as all open rather than selecting a button that is not there.
    if (s >= 10) s = 1;
    OnLevelSelect(s);
}

void LevelController::OnLevelSelect(int no) {
    sc::Ref<sc::SceneObject> button = Levels->child(size_t(no - 1));
    if (button->child(1)->activeInHierarchy()) return;
    MainCameraAudio::PlayOneShot(world(), buttonaudio);
    const int p = lastno == 0 ? 0 : lastno - 1;
    sc::Image& previous = ButtonImage(p);
    sc::Image& next = ButtonImage(no - 1);
    // The plain sprite goes back before NormelImg is read again: when both are the same button,
    // NormelImg would otherwise pick up the hover sprite.
    previous.sprite = NormelImg;
    NormelImg = next.sprite;
    next.sprite = HoverImgs.at(size_t(no - 1));
    // White first, then grey: when both are the same button it ends grey.
    previous.color = sc::Color{1, 1, 1, 1};
    next.color = sc::Color{0.5f, 0.5f, 0.5f, 1};
    lastno = no;
}

void LevelController::OnPlay() {
    if (lastno == 0) return;
    Loading->object().setActive(true);
    MainCameraAudio::PlayOneShot(world(), buttonaudio);
    sc::PreferenceStore& prefs = run().prefs();
    // Level 8, for example, is stored as LevelNo 4 with Levelswaping 1, while level 4 itself is
    // stored as 4 with 0.
    if (lastno >= 7 && lastno <= 10) {
        // The rescue scenes script six set-ups: 7..10 are played as 3..6.
        lastno -= 4;
        prefs.setInt(kLevelswaping, 1);
    } else {
        prefs.setInt(kLevelswaping, 0);
    }
    prefs.setInt(kLevelNo, lastno);
    run().loadScene("VehicleSelection");
}

void LevelController::OnBack() {
    Loading->object().setActive(true);
    MainCameraAudio::PlayOneShot(world(), buttonaudio);
    run().loadScene("MainMenu");
}
