/*
 * Drives the level selection screen and the level-complete panel in scenes built by code, and
 * checks them through the preference store, the buttons' sprites and colours, and the scene a load
 * ends in. The two meet in the store: the screen reads UnlockLevels and writes LevelNo and
 * Levelswaping, and all three decide whether the panel opens a further level. Keys a test needs
 * are written before the objects are activated, and a frame then lets the components act on them.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/LevelController.h"
#include "menus/lvlcmplt.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

const sc::Color white{1, 1, 1, 1};
const sc::Color grey{0.5f, 0.5f, 0.5f, 1};

sc::AssetPath sprite(const std::string& p) { return sc::AssetPath{p}; }

struct LevelSelectionTest : MenuFixture {
    sc::SceneObject* levels = nullptr;
    sc::SceneObject* loading = nullptr;
    LevelController* controller = nullptr;

    // Ten buttons (normal sprite "normal<i>.png", child 1 the lock overlay, active)
    // and the controller, whose first frame runs in the next frame.
    void buildScreen() {
        audio(); // its first frame puts the click source on the camera
        levels = &object("Levels");
        for (int i = 1; i <= 10; ++i) {
            sc::SceneObject& b = object("Level" + std::to_string(i), levels);
            b.addComponent<sc::Image>().sprite = sprite("normal" + std::to_string(i) + ".png");
            object("Label", &b);
            object("Lock", &b);
        }
        loading = &object("Loading", nullptr, false);
        sc::Image& loadingImage = loading->addComponent<sc::Image>();
        // The host stays inactive until its fields are set, so that the controller never starts
        // with empty references.
        sc::SceneObject& host = object("Controller", nullptr, false);
        controller = &host.addComponent<LevelController>();
        controller->Levels = levels->ref();
        controller->Loading = sc::Ref<sc::Image>(&loadingImage);
        controller->buttonaudio = sc::AudioClipRef::builtin("click");
        for (int i = 1; i <= 10; ++i)
            controller->HoverImgs.push_back(sprite("hover" + std::to_string(i) + ".png"));
        host.setActive(true);
    }
    sc::SceneObject& button(int level) { return *levels->child(size_t(level - 1)); }
    sc::Image& image(int level) { return *button(level).getComponent<sc::Image>(); }
    // Child 0 is the label and child 1 the lock, in the order buildScreen() creates them; that
    // order must not change.
    bool locked(int level) { return button(level).child(1)->activeSelf(); }
};

// The new store holds no UnlockLevels, so the screen has to write the 1 itself; the default of -1
// would show up if it did not.
TEST_F(LevelSelectionTest, FirstRunUnlocksLevelOneAndHighlightsIt) {
    buildScreen();
    run.frame();
    EXPECT_EQ(prefs().getInt("UnlockLevels", -1), 1);
    EXPECT_FALSE(locked(1));
    for (int l = 2; l <= 10; ++l) EXPECT_TRUE(locked(l)) << l;
    EXPECT_EQ(controller->selected(), 1);
    EXPECT_EQ(image(1).sprite, sprite("hover1.png"));
    EXPECT_EQ(image(1).color, grey);
    EXPECT_EQ(cameraSource().oneShotCount(), 1u) << "the click";
}

TEST_F(LevelSelectionTest, PreselectsTheHighestUnlockedLevelButLevelOneWhenAllAreOpen) {
    const std::pair<int, int> cases[] = {{4, 4}, {9, 9}, {10, 1}};
    for (const auto& [unlocked, preselected] : cases) {
        SCOPED_TRACE(unlocked);
        prefs().setInt("UnlockLevels", unlocked);
        buildScreen();
        run.frame();
        EXPECT_EQ(controller->selected(), preselected);
        for (int l = 1; l <= 10; ++l) EXPECT_EQ(locked(l), l > unlocked) << l;
        EXPECT_EQ(image(preselected).sprite, sprite("hover" + std::to_string(preselected) + ".png"));
        levels->world().destroy(*levels);
        run.frame();
    }
}

// Follows the selections 5, 3, 3, 2. The repeat is the hard step: a controller that took the
// button's current sprite for its normal one at each selection would keep hover3.png the second
// time, and level 3 would still show it after level 2 is chosen.
TEST_F(LevelSelectionTest, SelectingTheSameLevelTwiceKeepsItHighlighted) {
    prefs().setInt("UnlockLevels", 5);
    buildScreen();
    run.frame(); // level 5 preselected
    controller->OnLevelSelect(3);
    EXPECT_EQ(image(5).sprite, sprite("normal5.png")) << "the previous button gets its own sprite back";
    EXPECT_EQ(image(5).color, white);
    controller->OnLevelSelect(3);
    EXPECT_EQ(image(3).sprite, sprite("hover3.png"));
    EXPECT_EQ(image(3).color, grey) << "white then grey on the same button ends grey";
    controller->OnLevelSelect(2);
    EXPECT_EQ(image(3).sprite, sprite("normal3.png")) << "its normal sprite was kept through the repeat";
    EXPECT_EQ(image(3).color, white);
    EXPECT_EQ(image(2).color, grey);
}

// Level 6 is above the 2 unlocked, so selection, sprites and sound must stay as they were. The
// preselection's own click has to end first, or the last count could not be 0.
TEST_F(LevelSelectionTest, LockedLevelsDoNothing) {
    prefs().setInt("UnlockLevels", 2);
    buildScreen();
    run.frame();
    run.frame();
    run.frame(); // the preselection click has ended
    ASSERT_EQ(cameraSource().oneShotCount(), 0u);
    controller->OnLevelSelect(6);
    EXPECT_EQ(controller->selected(), 2);
    EXPECT_EQ(image(6).sprite, sprite("normal6.png"));
    EXPECT_EQ(image(2).color, grey);
    EXPECT_EQ(cameraSource().oneShotCount(), 0u) << "no click for a locked level";
}

TEST_F(LevelSelectionTest, PlayWritesTheSetUpAndItsSubstitution) {
    struct Case {
        int level, swapping, levelNo;
    };
    // Levels 7 to 10 play the set-ups of levels 3 to 6: level 7 is stored as 7 - 4 = 3 with the
    // flag at 1. The flag is what tells level 10 from level 6, as both store LevelNo 6.
    const Case cases[] = {{1, 0, 1}, {6, 0, 6}, {7, 1, 3}, {8, 1, 4}, {9, 1, 5}, {10, 1, 6}};
    prefs().setInt("UnlockLevels", 10);
    buildScreen();
    run.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        controller->OnLevelSelect(c.level);
        controller->OnPlay();
        EXPECT_EQ(prefs().getInt("Levelswaping", -1), c.swapping);
        EXPECT_EQ(prefs().getInt("LevelNo", -1), c.levelNo);
        EXPECT_EQ(controller->selected(), c.levelNo) << "the selection itself takes the substitute";
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_TRUE(run.sceneLoadPending());
    }
    EXPECT_TRUE(prefs().hasUnsavedChanges()) << "written without a flush";
    EXPECT_EQ(loadedScene(), "VehicleSelection");
}

TEST_F(LevelSelectionTest, PlayWithNothingSelectedAndBack) {
    buildScreen(); // first frame not run yet: nothing selected
    controller->OnPlay();
    EXPECT_FALSE(run.sceneLoadPending());
    EXPECT_FALSE(prefs().hasKey("LevelNo"));
    run.frame();
    controller->OnBack();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(loadedScene(), "MainMenu");
}

// The panel is built inactive with its text wired, so that each test picks the moment of
// activation, which is when the coin is paid.
struct LevelCompleteTest : MenuFixture {
    sc::Text* text = nullptr;
    sc::SceneObject* panel = nullptr;
    void buildPanel() {
        panel = &object("LevelComplete", nullptr, false);
        text = &object("Coins", panel).addComponent<sc::Text>();
        panel->addComponent<lvlcmplt>()._Text = sc::Ref<sc::Text>(text);
    }
};

// The rows fit one rule. The level played is LevelNo, or LevelNo + 4 if the flag is 1 and LevelNo
// is 3 to 6; UnlockLevels rises by one if it equals that level and is below 10. Set-up 4 with the
// flag is level 8, so 8 unlocked becomes 9 while 4 stays 4.
TEST_F(LevelCompleteTest, UnlockRuleTable) {
    struct Case {
        const char* what;
        int levelNo, swapping, unlocked, after;
    };
    const Case cases[] = {
        {"highest level completed", 4, 0, 4, 5},
        {"replay of an older level", 4, 0, 8, 8},
        {"level 10 stays at 10", 6, 1, 10, 10},
        {"set-up 4 played as level 8", 4, 1, 8, 9},
        {"set-up 3 played as level 7", 3, 1, 7, 8},
        {"set-up 4 as level 8, but level 4 is the highest", 4, 1, 4, 4},
        {"swap flag on a set-up that has no substitute", 2, 1, 2, 3},
        {"plain level 6 with 6 unlocked", 6, 0, 6, 7},
        {"set-up 6 played as level 10 while level 6 is the highest unlocked", 6, 1, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().setInt("LevelNo", c.levelNo);
        prefs().setInt("Levelswaping", c.swapping);
        prefs().setInt("UnlockLevels", c.unlocked);
        buildPanel();
        panel->setActive(true);
        run.frame();
        EXPECT_EQ(prefs().getInt("UnlockLevels", -1), c.after);
        run.world().destroy(*panel);
        run.frame();
    }
}

// The coin is in the count, the text and the store as soon as setActive(true) returns, before a
// frame runs; the unlock is looked at after one.
TEST_F(LevelCompleteTest, EveryActivationPaysOneCoinAndUnlocksAtMostOnce) {
    prefs().setInt("key_coins", 7);
    prefs().setInt("LevelNo", 3);
    prefs().setInt("UnlockLevels", 3);
    buildPanel();
    panel->setActive(true);
    EXPECT_EQ(game().Coins(), 8);
    EXPECT_EQ(text->text, "8");
    EXPECT_EQ(prefs().getInt("key_coins", -1), 8);
    EXPECT_FALSE(prefs().hasUnsavedChanges()) << "the coin is saved at once";
    run.frame();
    EXPECT_EQ(prefs().getInt("UnlockLevels", -1), 4);
    // LevelNo is still 3 but four levels are open now, so this activation is like a replay: it
    // pays a coin and leaves UnlockLevels at 4.
    panel->setActive(false);
    panel->setActive(true);
    run.frame();
    EXPECT_EQ(game().Coins(), 9);
    EXPECT_EQ(text->text, "9");
    EXPECT_EQ(prefs().getInt("UnlockLevels", -1), 4);
}

} // namespace
