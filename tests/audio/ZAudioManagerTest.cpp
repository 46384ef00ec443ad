/*
 * Runs the audio manager against an in-memory world with code-built scenes, a preference store and
 * a captured log, and checks what a player would notice: volumes, the two switches, music across
 * scene loads and the settings panel. The manager takes its stored settings when it is made and
 * looks for a listener on a later frame. Tests therefore fill the preferences first, then ask for
 * the manager, then run a frame before they touch its sources. Volumes and switches go out to two
 * audio sources, one beside the listener for sounds and one on the manager's own object for music.
 */
#include "audio/ZAudioManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "audio/BackGroundAudioHelper.h"
#include "audio/UIAudioMenuHandler.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "testsupport/CodeScenes.h"
#include "testsupport/QuietRun.h"

namespace {

using Z::ZAudioManager;

using testsupport::CodeScenes;

const sc::AudioClipRef menuMusic = sc::AudioClipRef::builtin("music_menu");
const sc::AudioClipRef click = sc::AudioClipRef::builtin("click");

// QuietRun is a base and not a member, so `run` is already constructed when the initializer of
// `scenes` uses it.
struct ZAudioManagerTest : ::testing::Test, testsupport::QuietRun {
    CodeScenes* scenes = &CodeScenes::install(run);

    sc::PreferenceStore& prefs() { return run.prefs(); }
    // A test that wants stored settings has to write them through prefs() before its first call
    // here, since the manager is expected to start out with them.
    ZAudioManager& audio() { return *ZAudioManager::Instance(); }
    // Carries a camera but no listener, so in tests that use it alone discovery has to add the
    // listener itself.
    sc::SceneObject& camera(const std::string& name = "Main Camera") {
        sc::SceneObject& o = run.world().createObject(name);
        o.addComponent<sc::Camera>();
        return o;
    }
    // The manager made, its first frame run (listener discovery).
    ZAudioManager& started() {
        ZAudioManager& a = audio();
        run.frame();
        return a;
    }
    // Counts through `counter`; the return value is 0 whatever happens. Call it once per test: a
    // second call would add a second subscriber and each raise would count twice.
    int raises(ZAudioManager& a) {
        counter = 0;
        a.uiNeedsUpdate.subscribe([this] { ++counter; });
        return 0;
    }
    int counter = 0;
};

TEST_F(ZAudioManagerTest, FirstRunUsesTheDefaultsAndWritesNothingUntilDiscovery) {
    camera();
    ZAudioManager& a = audio();
    EXPECT_FLOAT_EQ(a.SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(a.MusicVolume(), 1.0f);
    EXPECT_TRUE(a.SoundsEnabled());
    EXPECT_TRUE(a.MusicEnabled());
    EXPECT_TRUE(prefs().snapshot().empty());
    EXPECT_EQ(a.object().name(), "(singleton) Z.ZAudioManager");

    run.frame(); // discovery writes the volumes through the properties, which save
    // The fallback of -1 lies outside the 0 to 1 volume range, so a key that was never written
    // cannot pass for a stored volume.
    EXPECT_FLOAT_EQ(prefs().getFloat("sound_volue_key", -1), 1.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("music_volume_key", -1), 1.0f);
    EXPECT_EQ(prefs().getString("sound_enable_key"), "True");
    EXPECT_EQ(prefs().getString("music_enable_key"), "True");
    EXPECT_FALSE(prefs().hasUnsavedChanges());
}

TEST_F(ZAudioManagerTest, StoredSwitchesReadTrueOrFalseInAnyCaseElseOn) {
    // Only the word false, in any mix of cases, switches off. The leading space in " False" is not
    // trimmed, so that text counts as on, just as "no" and "0" do.
    const std::pair<const char*, bool> cases[] = {
        {"True", true},   {"true", true}, {"TRUE", true}, {"False", false}, {"false", false},
        {"fALSE", false}, {"no", true},   {"0", true},    {"", true},       {" False", true},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZAudioManager::ParseSwitch(text, true), expected);
    }
    // Through the store, both switches, and a key holding another type.
    prefs().setString("sound_enable_key", "fAlSe");
    // An integer 0 under a key that is read as text must not be taken for "False": the music
    // switch stays on.
    prefs().setInt("music_enable_key", 0);
    // The two volumes differ, so a mix-up of their keys would show.
    prefs().setFloat("sound_volue_key", 0.25f);
    prefs().setFloat("music_volume_key", 0.75f);
    ZAudioManager& a = audio();
    EXPECT_FALSE(a.SoundsEnabled());
    EXPECT_TRUE(a.MusicEnabled());
    EXPECT_FLOAT_EQ(a.SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(a.MusicVolume(), 0.75f);
}

TEST_F(ZAudioManagerTest, VolumesAreClampedAppliedRaisedAndSaved) {
    camera();
    ZAudioManager& a = started();
    raises(a);
    // Pairs of the value written and the value expected after clamping: 1.5 is cut to 1, -0.2 is
    // raised to 0, and 0.4 passes unchanged.
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& [written, stored] : cases) {
        SCOPED_TRACE(written);
        counter = 0;
        a.SetSoundVolume(written);
        a.SetMusicVolume(written);
        // One raise for each setter. The first case writes 1.5, which clamps to the 1.0 already
        // held, and still raises twice: an unchanged volume is announced too.
        EXPECT_EQ(counter, 2);
        EXPECT_FLOAT_EQ(a.SoundVolume(), stored);
        EXPECT_FLOAT_EQ(prefs().getFloat("sound_volue_key", -1), stored);
        EXPECT_FLOAT_EQ(prefs().getFloat("music_volume_key", -1), stored);
        EXPECT_FLOAT_EQ(a.foregroundSource()->volume(), stored);
        EXPECT_FLOAT_EQ(a.backgroundSource()->volume(), stored);
        // The setter itself must save; a value merely set in the store would still be pending
        // here.
        EXPECT_FALSE(prefs().hasUnsavedChanges());
    }
}

TEST_F(ZAudioManagerTest, SoundsOffDisablesEverySourceButTheMusic) {
    sc::SceneObject& cam = camera();
    sc::SceneObject& siren = run.world().createObject("Siren");
    // A source the manager did not make, on an object of its own and playing before the manager
    // exists, to show that the switch reaches the whole scene.
    sc::AudioSource& other = siren.addComponent<sc::AudioSource>();
    other.setClip(sc::AudioClipRef::builtin("siren1"));
    other.setLoop(true);
    other.Play();
    ZAudioManager& a = started();
    a.PlayMusic(menuMusic);
    ASSERT_TRUE(a.backgroundSource()->isPlaying());

    a.SetSoundsEnabled(false);
    EXPECT_FALSE(other.enabled());
    EXPECT_FALSE(other.isPlaying());
    EXPECT_FALSE(a.foregroundSource()->enabled());
    // The sound source sits with the listener, which discovery put on the camera.
    EXPECT_EQ(&a.foregroundSource()->object(), &cam);
    EXPECT_TRUE(a.backgroundSource()->enabled());
    EXPECT_TRUE(a.backgroundSource()->isPlaying());
    EXPECT_EQ(prefs().getString("sound_enable_key"), "False");
    a.PlaySound(click);
    EXPECT_EQ(a.foregroundSource()->clip(), sc::AudioClipRef{}) << "sounds off: the clip is not even put on";

    a.SetSoundsEnabled(true);
    EXPECT_TRUE(other.enabled());
    EXPECT_TRUE(a.foregroundSource()->enabled());
    a.PlaySound(click);
    EXPECT_TRUE(a.foregroundSource()->isPlaying());

    a.SetMusicEnabled(false);
    EXPECT_FALSE(a.backgroundSource()->enabled());
    EXPECT_TRUE(other.enabled()) << "the music switch leaves the other sources alone";
    a.SetMusicEnabled(true);
    EXPECT_TRUE(a.backgroundSource()->isPlaying()) << "switching music back on resumes its clip";
}

TEST_F(ZAudioManagerTest, MusicStoredOffPlaysNothingButRemembersTheClip) {
    prefs().setString("music_enable_key", "False");
    camera();
    ZAudioManager& a = started();
    a.PlayMusic(menuMusic);
    EXPECT_FALSE(a.backgroundSource()->isPlaying());
    EXPECT_TRUE(a.backgroundSource()->enabled()) << "the source stays enabled until MusicEnabled is written";
    // Unlike in the test above, the clip never got onto the source, so enabling the source below
    // finds nothing to resume.
    EXPECT_TRUE(a.backgroundSource()->clip().empty());
    a.SetMusicEnabled(true);
    EXPECT_FALSE(a.backgroundSource()->isPlaying()) << "switching on only enables the source";
}

TEST_F(ZAudioManagerTest, ListenerDiscoveryAddsFindsOrWarns) {
    // No listener and a camera: the listener goes on the camera.
    sc::SceneObject& cam = camera();
    ZAudioManager& a = started();
    EXPECT_TRUE(log.contains("ZAudioManager--> no audio listener found in the scene, adding one"));
    EXPECT_EQ(&a.defaultListener()->object(), &cam);
    // One source on each object: the camera has the one for sounds, the manager's object the one
    // for music.
    EXPECT_EQ(cam.getComponents<sc::AudioSource>().size(), 1u);
    EXPECT_EQ(a.object().getComponents<sc::AudioSource>().size(), 1u);
    EXPECT_TRUE(a.backgroundSource()->loop());

    // A loaded scene without a camera: a new object carries it.
    scenes->scenes["Empty"] = [](sc::World&) {};
    // Two listeners: a warning, the first is used.
    scenes->scenes["Two"] = [](sc::World& w) {
        w.createObject("L1").addComponent<sc::AudioListener>();
        w.createObject("L2").addComponent<sc::AudioListener>();
    };
    // The load alone is not enough; the new scene's listener is looked for during the frame that
    // follows.
    run.loadScene("Empty");
    run.frame();
    EXPECT_EQ(a.defaultListener()->object().name(), "New Object");
    EXPECT_TRUE(a.foregroundSource());
    EXPECT_EQ(&a.foregroundSource()->object(), &a.defaultListener()->object());

    // Drops the message about the added listener, so that the exact comparison below sees only
    // what loading "Two" logs.
    log.clearCapture();
    run.loadScene("Two");
    run.frame();
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Warning),
              std::vector<std::string>{
                  "ZAudioManager--> more than one audio listener found in the scene; using the first"});
    EXPECT_EQ(a.defaultListener()->object().name(), "L1");
    EXPECT_EQ(a.object().getComponents<sc::AudioSource>().size(), 1u) << "the music source is made once";
}

TEST_F(ZAudioManagerTest, MusicRequestedBeforeDiscoveryStartsWithTheNewSource) {
    scenes->scenes["Menu"] = [](sc::World& w) {
        w.createObject("Main Camera").addComponent<sc::Camera>();
        // The clip is assigned after addComponent has returned, so the helper can only pick it up
        // later, when it starts.
        w.createObject("Music").addComponent<BackGroundAudioHelper>()._PlayOnStart = menuMusic;
        // Made last in the scene, so the helper's object is there before the manager has any music
        // source.
        ZAudioManager::Create();
    };
    run.loadScene("Menu");
    run.frame();
    ZAudioManager& a = audio();
    ASSERT_TRUE(a.backgroundSource());
    EXPECT_EQ(a.backgroundSource()->clip(), menuMusic);
    EXPECT_TRUE(a.backgroundSource()->isPlaying());

    // Later scenes find the music source ready when their helper asks.
    scenes->scenes["Play"] = [](sc::World& w) {
        w.createObject("Cam").addComponent<sc::Camera>();
        w.createObject("Music").addComponent<BackGroundAudioHelper>()._PlayOnStart =
            sc::AudioClipRef::builtin("music_play");
    };
    run.loadScene("Play");
    run.frame();
    EXPECT_EQ(a.backgroundSource()->clip(), sc::AudioClipRef::builtin("music_play"));
    EXPECT_TRUE(a.backgroundSource()->isPlaying());
    EXPECT_EQ(a.defaultListener()->object().name(), "Cam");
}

TEST_F(ZAudioManagerTest, ScenesLoadedWhileSoundsAreOffStaySilent) {
    prefs().setString("sound_enable_key", "False");
    scenes->scenes["Play"] = [](sc::World& w) {
        w.createObject("Cam").addComponent<sc::Camera>();
        sc::AudioSource& s = w.createObject("Siren").addComponent<sc::AudioSource>();
        s.setClip(sc::AudioClipRef::builtin("siren2"));
        // Started while the scene is being built; the discovery frame after the load has to
        // silence it, with no call to SetSoundsEnabled.
        s.Play();
    };
    ZAudioManager& a = audio();
    run.loadScene("Play");
    run.frame();
    sc::AudioSource* siren = run.world().findByPath("Siren")->getComponent<sc::AudioSource>();
    EXPECT_FALSE(siren->enabled());
    EXPECT_FALSE(siren->isPlaying());
    EXPECT_TRUE(a.backgroundSource()->enabled());
}

TEST_F(ZAudioManagerTest, MusicHearingRangeFollowsTheListener) {
    sc::SceneObject& cam = camera();
    cam.setPosition({0, 0, 30});
    ZAudioManager& a = started();
    run.frame();
    // The range is the camera's distance from the origin plus 2: 30 + 2 = 32 here. After the move
    // to (0, 40, 30) the distance is sqrt(1600 + 900) = 50, which gives 52.
    EXPECT_FLOAT_EQ(a.backgroundSource()->maxDistance(), 32.0f);
    cam.setPosition({0, 40, 30});
    run.frame();
    EXPECT_FLOAT_EQ(a.backgroundSource()->maxDistance(), 52.0f);
}

TEST_F(ZAudioManagerTest, SettingsPanelFollowsTheManagerAndWriteBacksSettle) {
    camera();
    ZAudioManager& a = started();
    sc::SceneObject& panel = run.world().createObject("AudioPanel");
    // Kept inactive while the widgets and the handler are put together, so that the handler's
    // enabling waits until its four references are set.
    panel.setActive(false);
    sc::Slider& sound = run.world().createObject("Sound", panel.ref()).addComponent<sc::Slider>();
    sc::Slider& music = run.world().createObject("Music", panel.ref()).addComponent<sc::Slider>();
    sc::Toggle& soundOn = run.world().createObject("SoundOn", panel.ref()).addComponent<sc::Toggle>();
    sc::Toggle& musicOn = run.world().createObject("MusicOn", panel.ref()).addComponent<sc::Toggle>();
    // As the panel was left: the sound widgets already agree with the manager, the music
    // slider and switch do not.
    sound.setValue(1.0f);
    music.setValue(0.5f);
    soundOn.setIsOn(true);
    musicOn.setIsOn(true);
    // The widgets write back to the manager, the way the scene's handlers do.
    sound.valueChanged().subscribe([&](float v) { a.SetSoundVolume(v); });
    // Subscribed after the starting values were set; otherwise the 0.5 given to the slider above
    // would already have been written to the manager.
    music.valueChanged().subscribe([&](float v) { a.SetMusicVolume(v); });
    soundOn.valueChanged().subscribe([&](bool on) { a.SetSoundsEnabled(on); });
    musicOn.valueChanged().subscribe([&](bool on) { a.SetMusicEnabled(on); });
    UIAudioMenuHandler& h = panel.addComponent<UIAudioMenuHandler>();
    h._SoundsActiveToggle = sc::Ref<sc::Toggle>(&soundOn);
    h._MusicActiveToggle = sc::Ref<sc::Toggle>(&musicOn);
    h._SoundsVolumeSlider = sc::Ref<sc::Slider>(&sound);
    h._MusicVolumeSlider = sc::Ref<sc::Slider>(&music);
    // Changed while the panel is inactive, so the widgets keep 0.5 and on until the panel is
    // enabled and has to catch up.
    a.SetMusicVolume(0.3f);
    a.SetMusicEnabled(false);

    log.clearCapture();
    panel.setActive(true);
    EXPECT_TRUE(log.contains(" ON Enable of UIAudioMenuHandle"));
    EXPECT_FLOAT_EQ(sound.value(), 1.0f);
    EXPECT_FLOAT_EQ(music.value(), 0.3f);
    EXPECT_TRUE(soundOn.isOn());
    EXPECT_FALSE(musicOn.isOn());
    // The refresh on enable, then one more for each of the two widgets that moved and wrote
    // back; the widgets that already agreed wrote nothing, and the refreshes settle.
    EXPECT_EQ(log.count("UI Needs Update"), 3u);

    sound.setValue(0.6f); // the player drags the slider
    EXPECT_FLOAT_EQ(a.SoundVolume(), 0.6f);
    EXPECT_FLOAT_EQ(prefs().getFloat("sound_volue_key", -1), 0.6f);

    panel.setActive(false);
    log.clearCapture();
    a.SetSoundVolume(0.1f);
    EXPECT_EQ(log.count("UI Needs Update"), 0u) << "unsubscribed while inactive";
    // The manager now holds 0.1, yet the slider keeps the 0.6 it was dragged to, because no
    // refresh reached the panel.
    EXPECT_FLOAT_EQ(sound.value(), 0.6f);
}

} // namespace
