/*
 * Exercises audio sources and listeners inside a Run whose device is the silent one, so time moves
 * only when a test calls run.frame(). A test makes an object in the run's world, adds a source to
 * it and reads the outcome back from the device through the source's voice. Settings, clips and
 * Play show on the device at once, while positions are checked after the frame that carries them
 * over. Refused calls and failed loads are recognised by their text in the captured log. The clip
 * reference codec is tested on its own, without a Run.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace sc {
namespace {

// Decoding needs a resolver for references to scene objects. A clip reference names a file or a
// built-in clip, so one that finds no object is enough here.
struct NoObjects : ValueResolver {
    Ref<SceneObject> resolveObject(std::string_view) override { return {}; }
};

// Returns the decoder's error text, empty on success. The parse check is an EXPECT because gtest's
// ASSERT macros only work in functions returning void.
std::string decodeClip(const char* json, AudioClipRef& out) {
    JsonDocument doc;
    EXPECT_TRUE(doc.parse(json)) << json;
    NoObjects none;
    return Codec<AudioClipRef>::decode(doc.root(), out, none);
}

TEST(AudioClipRef, ReadsEveryFormAndRefusesBadOnes) {
    struct Case {
        const char* json;
        AudioClipRef expected;
        // Only a part of the message, so a case need not repeat the full list of built-in names.
        const char* errorPart; // empty: must decode
    };
    const Case cases[] = {
        {R"("audio/horn.wav")", AudioClipRef::asset("audio/horn.wav"), ""},
        {R"({"asset": "audio/Horn.WAV"})", AudioClipRef::asset("audio/Horn.WAV"), ""},
        {R"("builtin:siren2")", AudioClipRef::builtin("siren2"), ""},
        {R"(null)", AudioClipRef{}, ""},
        {R"("")", AudioClipRef{}, ""},
        {R"("builtin:klaxon")", {}, "unknown built-in clip \"klaxon\" (one of siren1"},
        {R"("../secret.wav")", {}, "must stay under content/"},
        {R"("/etc/x.wav")", {}, "must stay under content/"},
        {R"("audio/horn.ogg")", {}, "is not a .wav file"},
        {R"({"asset": "builtin:click"})", {}, "written as the string"},
        {R"(12)", {}, "expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts from a value that no good case expects. A decode that forgot to write would then
        // fail the good cases, null and "" included, and a bad case can show that nothing was
        // written.
        AudioClipRef out = AudioClipRef::builtin("click");
        std::string error = decodeClip(c.json, out);
        if (*c.errorPart == '\0') {
            EXPECT_EQ(error, "");
            EXPECT_EQ(out, c.expected);
        } else {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            EXPECT_EQ(out, AudioClipRef::builtin("click")) << "a bad value leaves the field as it was";
        }
    }
    EXPECT_EQ(Codec<AudioClipRef>::encode(AudioClipRef::builtin("click")), "\"builtin:click\"");
    EXPECT_EQ(Codec<AudioClipRef>::encode(AudioClipRef{}), "null");
}

// A 16-bit mono PCM file of `frames` frames at `rate`.
void writeWav(const std::filesystem::path& file, int frames, int rate) {
    // The file is built in memory and written in one go. Shifting out the low byte first gives
    // little-endian fields on any host: 48000 is 0xBB80 and becomes 80 BB 00 00.
    std::vector<char> bytes;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(char(v & 0xff));
        bytes.push_back(char(v >> 8));
    };
    // Copies four characters and leaves out the terminating zero, as chunk tags have none.
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const std::uint32_t data = std::uint32_t(frames) * 2;
    tag("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples. 4800 frames give 9600 + 36 = 9636.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format tag 1 is PCM, and the next 1 is the channel count. One channel of 16 bits makes 2
    // bytes per frame, which is where the byte rate of twice the sample rate comes from.
    u16(1);
    u16(1);
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    // A square wave with a period of 40 frames, 1200 Hz at a rate of 48000. The cast wraps -6000
    // to 59536, the same 16 bits as the signed sample.
    for (int i = 0; i < frames; ++i) u16(std::uint16_t(i % 40 < 20 ? 6000 : -6000));
    // Opening an ofstream does not create missing folders, so they have to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Capturing must be on before a test acts, since the tests count and search the messages
    // afterwards.
    AudioSourceTest() {
        log.setConsole(false);
        log.setCapture(true);
    }
    // Each call adds one more source, so an object can carry several. The component is added
    // before its clip is set, which on an active object exercises a clip change on a live source.
    AudioSource& sourceOn(SceneObject& o, AudioClipRef clip) {
        AudioSource& s = o.addComponent<AudioSource>();
        s.setClip(clip);
        return s;
    }
    AudioDevice& device() { return AudioService::of(run).device(); }

    // Declared before the run, which is built with it: members are constructed in this order and
    // destroyed in reverse, so the log outlives the run.
    Log log;
    // Qualified because the base class testing::Test has a member function called Run that would
    // hide the type.
    sc::Run run{log};
};

TEST_F(AudioSourceTest, PlayingEndsWithTheClipAsFramesPass) {
    // "click" lasts 40 ms; headless frames are 1/60 s and each frame's end advances
    // the device, so it plays through two frames and has ended after the third.
    SceneObject& o = run.world().createObject("Button");
    AudioSource& s = sourceOn(o, AudioClipRef::builtin("click"));
    EXPECT_EQ(AudioService::of(run).device().mode(), AudioDeviceMode::Silent);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    run.frame();
    run.frame();
    EXPECT_TRUE(s.isPlaying());
    run.frame();
    EXPECT_FALSE(s.isPlaying());

    s.setLoop(true);
    s.Play();
    // Ten frames are about 167 ms, more than four times the clip's 40 ms.
    for (int i = 0; i < 10; ++i) run.frame();
    EXPECT_TRUE(s.isPlaying()) << "a looping clip never ends";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

// No frame runs in this test, so the clip cannot run out by itself: whenever playback ends,
// disabling or deactivating ended it.
TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndRefusesPlay) {
    SceneObject& o = run.world().createObject("Siren");
    AudioSource& s = sourceOn(o, AudioClipRef::builtin("siren1"));
    s.Play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    s.PlayOneShot(AudioClipRef::builtin("click"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0u);
    // The refusal is logged with the object and the component type, once for each refused call.
    EXPECT_EQ(log.count("AudioSource: Play refused on the disabled audio source Siren (AudioSource)"), 1u);
    EXPECT_EQ(log.count("AudioSource: PlayOneShot refused on the disabled audio source Siren (AudioSource)"),
              1u);

    s.setEnabled(true);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnStartPlaysAtEveryActivation) {
    SceneObject& o = run.world().createObject("Ambience");
    // Inactive while the source is set up, so that clip, loop and play-on-start are all in place
    // when the first activation comes.
    o.setActive(false);
    AudioSource& s = o.addComponent<AudioSource>();
    s.setClip(AudioClipRef::builtin("siren3"));
    s.setPlayOnStart(true);
    s.setLoop(true);
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    // A voice that had gone on through this frame would stand at about 0.0167 s, not at 0.
    run.frame();
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(device().playbackTime(s.voice()), 0.0, 1e-9) << "restarted from the beginning";
}

TEST_F(AudioSourceTest, SettingsReachTheDeviceAndAreClamped) {
    SceneObject& o = run.world().createObject("S");
    o.setActive(false);
    AudioSource& s = o.addComponent<AudioSource>();
    s.setVolume(1.5f); // before creation: kept, applied at creation
    s.setMaxDistance(-3);
    o.setActive(true);
    // Volume is held within 0 and 1 and the distance at 0 or above: 1.5 becomes 1, -3 becomes 0
    // and, below, -0.5 becomes 0. The source reports the clamped value too, not the one it was
    // given.
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    EXPECT_FLOAT_EQ(device().volume(s.voice()), 1.0f);
    EXPECT_FLOAT_EQ(s.maxDistance(), 0.0f);
    s.setVolume(-0.5f);
    EXPECT_FLOAT_EQ(device().volume(s.voice()), 0.0f);
    s.setVolume(0.25f);
    s.setMute(true);
    s.setLoop(true);
    s.setMaxDistance(40);
    // Muting is a separate switch and leaves the stored volume alone.
    EXPECT_FLOAT_EQ(device().volume(s.voice()), 0.25f);
    EXPECT_TRUE(device().mute(s.voice()));
    EXPECT_TRUE(device().loop(s.voice()));
    EXPECT_FLOAT_EQ(device().maxDistance(s.voice()), 40.0f);

    s.setClip(AudioClipRef::builtin("music_menu"));
    s.Play();
    s.setClip(AudioClipRef::builtin("music_play"));
    EXPECT_FALSE(s.isPlaying()) << "a new clip stops the old one";
    EXPECT_EQ(device().clip(s.voice())->name(), "music_play");
}

TEST_F(AudioSourceTest, SceneWritesGoThroughTheSetters) {
    SceneObject& o = run.world().createObject("Scene");
    AudioSource& s = o.addComponent<AudioSource>();
    const TypeInfo& type = typeInfoOf<AudioSource>();
    NoObjects none;
    // Writes a field by name from JSON, the way scene data does, and returns the error text, empty
    // on success. The lookup result is used unchecked, so the name must be a registered field.
    auto write = [&](const char* field, const char* json) {
        JsonDocument doc;
        EXPECT_TRUE(doc.parse(json));
        return type.fields.find(field)->set(s, doc.root(), none);
    };
    // 1.5 is a valid number and gives no error, yet the device must show 1. Storing straight into
    // the field would skip both the clamp and the device.
    EXPECT_EQ(write("volume", "1.5"), "");
    EXPECT_EQ(write("clip", "\"builtin:siren1\""), "");
    EXPECT_EQ(write("maxDistance", "30"), "");
    EXPECT_FLOAT_EQ(device().volume(s.voice()), 1.0f);
    EXPECT_EQ(device().clip(s.voice())->name(), "siren1");
    EXPECT_FLOAT_EQ(device().maxDistance(s.voice()), 30.0f);
    EXPECT_NE(write("clip", "\"builtin:nope\"").find("unknown built-in clip"), std::string::npos);
    // The refused write left the earlier clip in place.
    EXPECT_EQ(type.fields.find("clip")->get(s), "\"builtin:siren1\"");
}

// Objects are moved, switched and destroyed between frames, and each time a frame must pass before
// the device is asked where the listener is.
TEST_F(AudioSourceTest, ListenerAndPositionsFollowTheirObjectsAtFrameEnd) {
    SceneObject& cam = run.world().createObject("Camera");
    cam.setPosition({10, 0, 5});
    cam.addComponent<AudioListener>();
    SceneObject& far = run.world().createObject("Far");
    far.setPosition({10, 0, 105}); // 100 m in front of the listener
    AudioSource& spatial = sourceOn(far, AudioClipRef::builtin("siren1"));
    spatial.setSpatial(true);
    spatial.setMaxDistance(201);
    // On the same distant object but not set spatial, so a difference in gain cannot come from
    // where the object stands.
    AudioSource& flat = sourceOn(far, AudioClipRef::builtin("siren2"));
    run.frame();

    AudioService& audio = AudioService::of(run);
    EXPECT_TRUE(audio.listener());
    EXPECT_EQ(device().listenerPosition(), (Vec3{10, 0, -5})) << "z is negated for the sound library";
    EXPECT_EQ(device().position(spatial.voice()), (Vec3{10, 0, -105}));
    // Linear fade from 1 m to 201 m: half way at 101 m... 100 m gives 1 - 99/200.
    EXPECT_NEAR(device().effectiveGain(spatial.voice()), 1.0f - 99.0f / 200.0f, 1e-5);
    EXPECT_NEAR(device().effectiveGain(flat.voice()), 1.0f, 1e-6) << "a flat source sits on the listener";

    // A disabled listener is not heard with; the next enabled one is.
    SceneObject& other = run.world().createObject("Other");
    other.setPosition({0, 3, 0});
    other.addComponent<AudioListener>();
    cam.getComponent<AudioListener>()->setEnabled(false);
    run.frame();
    EXPECT_EQ(device().listenerPosition(), (Vec3{0, 3, 0}));
    // Enabled again, the first one made is heard with again, while its object is active.
    cam.getComponent<AudioListener>()->setEnabled(true);
    run.frame();
    EXPECT_EQ(device().listenerPosition(), (Vec3{10, 0, -5}));
    cam.setActive(false);
    run.frame();
    EXPECT_EQ(device().listenerPosition(), (Vec3{0, 3, 0}));
    // The camera is still inactive, so with this object gone no usable listener remains.
    run.world().destroy(other);
    run.frame();
    EXPECT_FALSE(audio.listener()) << "the last listener is gone";
    cam.setActive(true);
    run.frame();
    EXPECT_EQ(device().listenerPosition(), (Vec3{10, 0, -5}));
}

TEST_F(AudioSourceTest, ClipsLoadFromTheContentFolderOnceAndFailuresNameTheFile) {
    const auto root =
        std::filesystem::temp_directory_path() / ("sc_audio_content_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    writeWav(root / "audio" / "beep.wav", 4800, 48000); // 0.1 s
    // Has to come before the first source: setClip loads the file right away, as the checks below
    // run without a frame in between.
    ContentFolder::use(run, ContentFolder(root));

    SceneObject& o = run.world().createObject("Horn");
    AudioSource& a = sourceOn(o, AudioClipRef::asset("audio/beep.wav"));
    AudioSource& b = sourceOn(o, AudioClipRef::asset("audio/beep.wav"));
    ASSERT_TRUE(device().clip(a.voice()));
    EXPECT_EQ(device().clip(a.voice()), device().clip(b.voice())) << "one clip shared per run";
    EXPECT_NEAR(device().clip(a.voice())->length(), 0.1, 1e-9);

    AudioSource& missing = sourceOn(o, AudioClipRef::asset("audio/none.wav"));
    // A second request for the same missing file, and then Play on the first source, must add
    // nothing to the single error.
    sourceOn(o, AudioClipRef::asset("audio/none.wav"));
    missing.Play();
    EXPECT_FALSE(missing.isPlaying());
    auto errors = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "one error per clip and run";
    EXPECT_NE(errors[0].find("Audio: cannot load clip \"audio/none.wav\" for Horn (AudioSource): "),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find((root / "audio" / "none.wav").string()), std::string::npos) << errors[0];
    std::filesystem::remove_all(root);
}

// A one-shot brings its own clip, so the source here has none set. isPlaying() speaks only of the
// source's main clip.
TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    SceneObject& o = run.world().createObject("Panel");
    AudioSource& s = o.addComponent<AudioSource>();
    s.PlayOneShot(AudioClipRef::builtin("click"));
    s.PlayOneShot(AudioClipRef::builtin("click"), 0.5f);
    EXPECT_EQ(s.oneShotCount(), 2u);
    EXPECT_FALSE(s.isPlaying());
    // Three frames are 50 ms, past the 40 ms of both clicks.
    for (int i = 0; i < 3; ++i) run.frame();
    EXPECT_EQ(s.oneShotCount(), 0u);
    s.PlayOneShot(AudioClipRef{});
    EXPECT_TRUE(log.contains("AudioSource: PlayOneShot without a clip on Panel (AudioSource)"));
}

TEST_F(AudioSourceTest, DestroyingTheSourceFreesItsVoice) {
    SceneObject& o = run.world().createObject("Temp");
    AudioSource& s = sourceOn(o, AudioClipRef::builtin("siren1"));
    // Handle and count are taken while the source exists. The reference must not be used once its
    // object is destroyed.
    const Handle<AudioVoice> voice = s.voice();
    s.Play();
    const size_t before = device().voiceCount();
    run.world().destroy(o);
    run.frame();
    EXPECT_FALSE(device().isValid(voice));
    EXPECT_EQ(device().voiceCount(), before - 1);
}

} // namespace
} // namespace sc
