/*
 * Checks the main menu and the UI helper by calling the methods their buttons would call, then
 * reading the effects from the preference store, the platform's record of links and quit requests,
 * the log and the active scene. A load is requested by one call and completed by the frame that
 * loadedScene() runs, so objects of the menu's scene are examined before it. Audio settings pass
 * from the helper to the audio manager, which limits and stores them.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "ads/ZSettings.h"
#include "menus/MainMenuControler.h"
#include "menus/UIHelper.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

struct MainMenuTest : MenuFixture {
    MainMenuControler* menu = nullptr;
    sc::SceneObject *exitDialog = nullptr, *steer = nullptr, *loading = nullptr;
    void buildMenu() {
        audio();
        exitDialog = &object("Exit", nullptr, false);
        steer = &object("SteerSelection");
        loading = &object("Loading", nullptr, false);
        // Activated after its fields are set, so that the menu starts with its references in
        // place; the frame below then takes it past its first update.
        sc::SceneObject& host = object("Menu", nullptr, false);
        menu = &host.addComponent<MainMenuControler>();
        menu->audio = sc::AudioClipRef::builtin("click");
        menu->Exit = exitDialog->ref();
        menu->steerSelection = steer->ref();
        menu->Loading = loading->ref();
        host.setActive(true);
        run.frame();
    }
};

// The menu looks at the key in each frame, so a held Escape undoes OnNo() one frame later and the
// dialogue stays closed once the key is released. OnExit() just opens the dialogue; the quit
// request comes from OnYes().
TEST_F(MainMenuTest, KeepsTheScreenAwakeAndTheBackKeyOpensTheExitDialogue) {
    buildMenu();
    EXPECT_EQ(run.platform().sleepTimeout, -1);
    run.input().press(sc::Key::Escape);
    run.frame();
    EXPECT_TRUE(exitDialog->activeSelf());
    menu->OnNo();
    run.frame(); // still held: it opens again
    EXPECT_TRUE(exitDialog->activeSelf());
    run.input().release(sc::Key::Escape);
    menu->OnNo();
    run.frame();
    EXPECT_FALSE(exitDialog->activeSelf());
    menu->OnExit();
    EXPECT_TRUE(exitDialog->activeSelf());
    EXPECT_FALSE(run.platform().quitRequested());
    menu->OnYes();
    EXPECT_TRUE(run.platform().quitRequested());
}

// Press and release both come before the frame, so a menu that looked at whether the key is down
// at that moment would miss the tap.
TEST_F(MainMenuTest, ABackKeyTapWithinOneFrameStillOpensTheExitDialogue) {
    buildMenu();
    run.input().press(sc::Key::Escape);
    run.input().release(sc::Key::Escape);
    run.frame();
    EXPECT_TRUE(exitDialog->activeSelf());
    menu->OnNo();
    run.frame();
    EXPECT_FALSE(exitDialog->activeSelf()) << "a tap counts for its own frame only";
}

TEST_F(MainMenuTest, SteeringChoiceWritesBothKeysAndLoadsLevelSelection) {
    buildMenu();
    menu->SelectSteer(2);
    // The default of -1 tells a stored 0 from a missing key: the mode is written even when
    // OnPlayMode() was not called.
    EXPECT_EQ(prefs().getInt("mode", -1), 0) << "no play mode chosen on this screen";
    EXPECT_EQ(prefs().getInt("tilt", -1), 2);
    EXPECT_FALSE(steer->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(loadedScene(), "LevelSelection");
}

TEST_F(MainMenuTest, PlayModeIsKeptForALaterSteeringChoiceOnTheSameScreen) {
    buildMenu();
    menu->OnPlayMode(3);
    EXPECT_EQ(menu->playMode(), 3);
    menu->SelectSteer(1);
    EXPECT_EQ(prefs().getInt("mode", -1), 3);
    EXPECT_EQ(loadedScene(), "LevelSelection");
}

// The number of captured lines is taken after the menu is built, so that whatever its start logged
// does not count.
TEST_F(MainMenuTest, RateUsAndMoreAppsDoNothing) {
    buildMenu();
    const size_t lines = log.captured().size();
    menu->OnRateUs();
    menu->OnMoreApps();
    run.frame();
    EXPECT_EQ(log.captured().size(), lines) << "no line";
    EXPECT_TRUE(run.platform().openedLinks().empty());
    EXPECT_EQ(loadedScene(), "");
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(exitDialog->activeSelf());
}

TEST_F(MainMenuTest, ButtonSoundPlaysOnTheMainCamerasSource) {
    buildMenu();
    menu->OnButtonSound();
    EXPECT_EQ(cameraSource().oneShotCount(), 1u);
}

struct UIHelperTest : MenuFixture {
    UIHelper* helper = nullptr;
    void SetUp() override {
        // On a surviving object, so that it outlives the scene loads it asks for.
        sc::SceneObject& host = object("Helper");
        run.world().markSurvivesSceneLoads(host);
        helper = &host.addComponent<UIHelper>();
        run.frame();
    }
};

// Six calls open five links: the rate and more-apps links come from the settings, the three social
// pages from constants of UIHelper whatever the settings hold, and the file link is not passed on
// to the platform.
TEST_F(UIHelperTest, LinksComeFromTheSettingsOrTheBuild) {
    Z::ZSettings& settings = Z::ZSettings::Instance();
    settings.SetRateLink_Android("https://play.example.com/rate");
    settings.SetMoreAppLink_Android("market://dev?id=maker");
    settings.SetFacebookLink("https://not.used.example.com");
    helper->RateUs();
    helper->MoreApps();
    helper->FaceBook();
    helper->Twitter();
    helper->GooglePlus();
    helper->OpenUrl("file:///etc/passwd");
    const std::vector<std::string> expected{"https://play.example.com/rate", "market://dev?id=maker",
                                            UIHelper::FacebookPage, UIHelper::TwitterPage,
                                            UIHelper::GooglePlusPage};
    EXPECT_EQ(run.platform().openedLinks(), expected);
}

TEST_F(UIHelperTest, ShowsHidesLoadsAndQuits) {
    sc::SceneObject& panel = object("Panel", nullptr, false);
    helper->setObjectActive(panel.ref());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(log.contains("UIHelper--> setObjectActive Panel (SceneObject)"));
    helper->setActiveObjectFalse(panel.ref());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(log.contains("UIHelper--> setActiveObjectFalse Panel (SceneObject)"));
    // Build numbers follow the provider's list (alphabetical here).
    helper->loadLevel(1);
    // With the fixture's five names in alphabetical order, index 1 is GamePlay1.
    EXPECT_EQ(loadedScene(), run.sceneProvider()->buildList()[1]);
    helper->loadLevel(std::string("MainMenu"));
    EXPECT_EQ(loadedScene(), "MainMenu");
    helper->ExitGame();
    EXPECT_TRUE(run.platform().quitRequested());
}

TEST_F(UIHelperTest, AudioWidgetsForwardToTheManagerWhichClamps) {
    Z::ZAudioManager& a = audio();
    run.frame();
    sc::Slider& slider = object("Music").addComponent<sc::Slider>();
    // The maximum of 2 lets the slider itself hold 1.5, so the 1.0 read back can come only from
    // the manager's limit; 0.25 is within range and passes unchanged.
    slider.setMaxValue(2);
    slider.setValue(1.5f);
    helper->MusicVolume(sc::Ref<sc::Slider>(&slider));
    EXPECT_FLOAT_EQ(a.MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("music_volume_key", -1), 1.0f);
    slider.setValue(0.25f);
    helper->SoundVolume(sc::Ref<sc::Slider>(&slider));
    EXPECT_FLOAT_EQ(a.SoundVolume(), 0.25f);

    sc::Toggle& toggle = object("Toggle").addComponent<sc::Toggle>();
    toggle.setIsOn(false);
    helper->SoundToggleButton(sc::Ref<sc::Toggle>(&toggle));
    helper->MusicToggleButton(sc::Ref<sc::Toggle>(&toggle));
    EXPECT_FALSE(a.SoundsEnabled());
    EXPECT_FALSE(a.MusicEnabled());
    EXPECT_EQ(prefs().getString("music_enable_key"), "False");

    helper->PlayOnShot(sc::AudioClipRef::builtin("click"));
    EXPECT_FALSE(a.foregroundSource()->isPlaying()) << "sounds are off";
    toggle.setIsOn(true);
    helper->SoundToggleButton(sc::Ref<sc::Toggle>(&toggle));
    helper->PlayOnShot(sc::AudioClipRef::builtin("click"));
    EXPECT_TRUE(a.foregroundSource()->isPlaying());
}

} // namespace
