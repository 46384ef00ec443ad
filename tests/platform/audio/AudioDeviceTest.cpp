/*
 * Plays synthetic clips on an AudioDevice and checks voice state, playback time, one-shots and
 * gain. Time moves by explicit advance() calls with fixed steps, so each expected moment follows
 * from clip length and step size. Voices are reached through handles with an index and a
 * generation, and several tests check that a stale or foreign handle touches nothing. The usual
 * order is to create a voice, give it a clip, play it, then advance.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/ClipSynth.h"

namespace sc {
namespace {

// A clip of an exact number of frames at a given rate (a steady tone, so rendered
// output has a measurable level throughout).
std::shared_ptr<const AudioClip> clipOf(std::int64_t frames, int rate = 48000) {
    std::vector<std::int16_t> samples(static_cast<size_t>(frames));
    // A square wave that flips sign every 20 samples, so even a short stretch has full level.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 8000 : -8000;
    return AudioClip::make("test", rate, 1, std::move(samples));
}

class SilentDeviceTest : public ::testing::Test {
protected:
    SilentDeviceTest() {
        log.setConsole(false);
        log.setCapture(true);
    }
    // Advances `steps` fixed steps.
    void run(int steps, double step) {
        for (int i = 0; i < steps; ++i) device.advance(step);
    }
    // Leaves the voice stopped, so tests can set loop, volume or position before they play it.
    Handle<AudioVoice> voiceWith(std::shared_ptr<const AudioClip> clip) {
        const Handle<AudioVoice> v = device.createVoice();
        device.setClip(v, std::move(clip));
        return v;
    }

    Log log;
    // Takes the log, so it is declared after it.
    AudioDevice device{AudioDeviceConfig{}, log};
};

TEST_F(SilentDeviceTest, IsPlayingEndsWhenTheClockPassesTheClipLength) {
    struct Case {
        const char* what;
        std::int64_t frames;
        int rate;
        double step;
        // Reaching the clip length exactly counts as the end. 0.1 s at 0.02 s steps plays after 4
        // steps (0.08) and is over after 5 (0.10); at 0.03 s it plays after 3 (0.09) and is over
        // after 4 (0.12). With 48001 frames, 5 steps of 0.2 s stop one frame short, so it is still
        // playing.
        int lastPlayingStep; // isPlaying still true after this many steps, false after one more
    };
    const Case cases[] = {
        {"1 s at 60 fps", 48000, 48000, 1.0 / 60.0, 59},
        {"0.1 s at 0.02 s steps", 4410, 44100, 0.02, 4},
        {"0.1 s at 0.03 s steps", 2205, 22050, 0.03, 3},
        {"one frame longer than 5 steps", 48001, 48000, 0.2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Handle<AudioVoice> v = voiceWith(clipOf(c.frames, c.rate));
        ASSERT_TRUE(device.play(v));
        EXPECT_TRUE(device.isPlaying(v));
        run(c.lastPlayingStep, c.step);
        EXPECT_TRUE(device.isPlaying(v));
        EXPECT_NEAR(device.playbackTime(v), c.lastPlayingStep * c.step, 1e-4);
        device.advance(c.step);
        EXPECT_FALSE(device.isPlaying(v));
        // An ended voice reads 0, not the clip length.
        EXPECT_EQ(device.playbackTime(v), 0.0);
        device.destroyVoice(v);
    }
}

TEST_F(SilentDeviceTest, AVoiceOfAnotherDeviceIsNoneHere) {
    Log otherLog;
    otherLog.setConsole(false);
    AudioDevice other{AudioDeviceConfig{}, otherLog};
    const Handle<AudioVoice> theirs = other.createVoice();
    const Handle<AudioVoice> mine = voiceWith(ClipSynth::tone("t", 440.0f, 0.25));
    // Both are the first voice of their device, so index and generation match. Without that the
    // test would prove nothing, as a check of those two numbers alone would already reject the
    // handle.
    ASSERT_EQ(theirs.index, mine.index);
    ASSERT_EQ(theirs.generation, mine.generation);
    EXPECT_FALSE(device.isValid(theirs));
    EXPECT_FALSE(device.play(theirs));
    EXPECT_FALSE(device.destroyVoice(theirs));
    // This voice was never played, so it would be playing only if the foreign handle had been
    // taken for it.
    EXPECT_FALSE(device.isPlaying(mine)) << "the call on the foreign handle reached this device's voice";
    EXPECT_TRUE(device.isValid(mine));
    EXPECT_TRUE(other.isValid(theirs));
}

TEST_F(SilentDeviceTest, RunsRepeatExactly) {
    // The same calls on two devices give the same states and the same samples.
    Log otherLog;
    otherLog.setConsole(false);
    AudioDevice other{AudioDeviceConfig{}, otherLog};
    const auto clip = ClipSynth::tone("t", 440.0f, 0.25);
    const Handle<AudioVoice> a = voiceWith(clip);
    const Handle<AudioVoice> b = other.createVoice();
    other.setClip(b, clip);
    // Both voices are placed off the listener's default spot, so distance gain takes part in the
    // comparison of samples.
    device.setPosition(a, {3.0f, 0.0f, 0.0f});
    other.setPosition(b, {3.0f, 0.0f, 0.0f});
    device.play(a);
    other.play(b);
    // 20 steps last about 0.33 s and the clip 0.25 s, so the end of playback is compared as well.
    for (int i = 0; i < 20; ++i) {
        device.advance(1.0 / 60.0);
        other.advance(1.0 / 60.0);
        ASSERT_EQ(device.isPlaying(a), other.isPlaying(b)) << "step " << i;
        const auto x = device.lastRendered();
        const auto y = other.lastRendered();
        // Samples must match bit for bit in value, with no tolerance; the vectors are copies made
        // only for comparing.
        ASSERT_EQ(std::vector<float>(x.begin(), x.end()), std::vector<float>(y.begin(), y.end()))
            << "step " << i;
    }
}

TEST_F(SilentDeviceTest, LoopKeepsPlayingAndEndsAtThePassEndWhenTurnedOff) {
    const Handle<AudioVoice> v = voiceWith(clipOf(4800)); // 0.1 s
    device.setLoop(v, true);
    device.play(v);
    run(35, 0.01); // 3.5 passes
    EXPECT_TRUE(device.isPlaying(v));
    // 0.35 s into a 0.1 s loop is three whole passes and 0.05 s of the fourth.
    EXPECT_NEAR(device.playbackTime(v), 0.05, 1e-9);
    // Turning the loop off does not cut the running pass: 4 steps reach 0.09 and the fifth reaches
    // its end at 0.10.
    device.setLoop(v, false);
    run(4, 0.01);
    EXPECT_TRUE(device.isPlaying(v));
    device.advance(0.01);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST_F(SilentDeviceTest, MuteAndVolumeChangeLevelButNotTiming) {
    const auto clip = clipOf(9600); // 0.2 s
    const Handle<AudioVoice> plain = voiceWith(clip);
    const Handle<AudioVoice> muted = voiceWith(clip);
    const Handle<AudioVoice> quiet = voiceWith(clip);
    device.setMute(muted, true);
    device.setVolume(quiet, 0.25f);
    for (Handle<AudioVoice> v : {plain, muted, quiet}) device.play(v);
    run(9, 0.02);
    for (Handle<AudioVoice> v : {plain, muted, quiet}) EXPECT_TRUE(device.isPlaying(v));
    // Silenced just before the end: a voice at volume 0 still runs its clock and finishes with the
    // others on the tenth step, at 0.2 s.
    device.setVolume(quiet, 0.0f);
    device.advance(0.02);
    for (Handle<AudioVoice> v : {plain, muted, quiet}) EXPECT_FALSE(device.isPlaying(v));

    EXPECT_FLOAT_EQ(device.effectiveGain(muted), 0.0f);
    // Volume is clamped to the range 0 to 1, so 7 reads back as 1 and -1 as 0.
    device.setVolume(quiet, 7.0f);
    EXPECT_FLOAT_EQ(device.volume(quiet), 1.0f);
    device.setVolume(quiet, -1.0f);
    EXPECT_FLOAT_EQ(device.volume(quiet), 0.0f);
}

TEST_F(SilentDeviceTest, OneShotsOverlapWithoutCuttingTheMainClip) {
    const Handle<AudioVoice> v = voiceWith(clipOf(48000)); // 1 s
    device.play(v);
    device.advance(0.1);
    ASSERT_TRUE(device.playOneShot(v, clipOf(9600), 0.5f)); // 0.2 s
    device.advance(0.1);
    ASSERT_TRUE(device.playOneShot(v, clipOf(9600)));
    // The one-shots run from 0.1 to 0.3 s and from 0.2 to 0.4 s, so both sound here and only the
    // second is left at 0.3 s.
    EXPECT_EQ(device.oneShotCount(v), 2u);
    device.advance(0.1);
    EXPECT_EQ(device.oneShotCount(v), 1u); // the first has run its 0.2 s
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.playbackTime(v), 0.3, 1e-9);

    device.play(v); // restarts the main clip, the one-shot goes on
    EXPECT_EQ(device.oneShotCount(v), 1u);
    EXPECT_EQ(device.playbackTime(v), 0.0);
    device.stop(v); // stop ends both
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_EQ(device.oneShotCount(v), 0u);

    // One-shots alone do not make a voice playing, and need no main clip.
    const Handle<AudioVoice> bare = device.createVoice();
    // Without a main clip play() reports failure, while playOneShot() brings its own clip and
    // works.
    EXPECT_FALSE(device.play(bare));
    EXPECT_TRUE(device.playOneShot(bare, clipOf(480)));
    EXPECT_FALSE(device.isPlaying(bare));
    EXPECT_EQ(device.oneShotCount(bare), 1u);
    EXPECT_FALSE(device.playOneShot(bare, nullptr));
}

TEST_F(SilentDeviceTest, ChangingTheClipStopsTheMainClipOnly) {
    const auto first = clipOf(48000);
    const Handle<AudioVoice> v = voiceWith(first);
    device.play(v);
    device.playOneShot(v, clipOf(48000));
    device.advance(0.1);
    device.setClip(v, first); // the same clip: no change
    EXPECT_TRUE(device.isPlaying(v));
    // A new clip with equal samples still counts as a change: what matters is whether it is the
    // same clip object, not its content.
    device.setClip(v, clipOf(48000));
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_EQ(device.oneShotCount(v), 1u);
}

TEST_F(SilentDeviceTest, PauseHoldsTheClock) {
    const Handle<AudioVoice> v = voiceWith(clipOf(4800)); // 0.1 s
    device.play(v);
    device.playOneShot(v, clipOf(4800));
    device.advance(0.05);
    device.pause(v);
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_TRUE(device.isPaused(v));
    // Half a second, five times the clip's length, passes while paused. The one-shot is held along
    // with the main clip.
    run(10, 0.05);
    EXPECT_EQ(device.oneShotCount(v), 1u);
    device.resume(v);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.playbackTime(v), 0.05, 1e-9);
    // The 0.05 s left for both runs out in this one step.
    device.advance(0.05);
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_EQ(device.oneShotCount(v), 0u);
}

TEST_F(SilentDeviceTest, StaleHandlesReadAsNone) {
    const Handle<AudioVoice> v = voiceWith(clipOf(4800));
    // Volume and loop are moved off their defaults, so settings carried over into the reused slot
    // would show.
    device.setVolume(v, 0.5f);
    device.setLoop(v, true);
    device.play(v);
    ASSERT_TRUE(device.destroyVoice(v));
    const Handle<AudioVoice> reused = device.createVoice();
    ASSERT_EQ(reused.index, v.index); // the slot comes back with a new generation
    EXPECT_NE(reused.generation, v.generation);

    // Three ways to name no voice: a destroyed one whose slot is in use again, a default handle,
    // and an index beyond the single slot.
    for (Handle<AudioVoice> none : {v, Handle<AudioVoice>{}, Handle<AudioVoice>{99, 1}}) {
        EXPECT_FALSE(device.isValid(none));
        EXPECT_FALSE(device.isPlaying(none));
        EXPECT_EQ(device.clip(none), nullptr);
        // Reads give neutral values and setters return false. The 0 here differs from a new
        // voice's 1, so a read that slipped through to the reused slot would fail.
        EXPECT_EQ(device.volume(none), 0.0f);
        EXPECT_FALSE(device.loop(none));
        EXPECT_FALSE(device.setVolume(none, 1.0f));
        EXPECT_FALSE(device.play(none));
        EXPECT_FALSE(device.playOneShot(none, clipOf(10)));
        EXPECT_FALSE(device.destroyVoice(none));
    }
    // The new voice starts clean, not with the old one's settings.
    EXPECT_TRUE(device.isValid(reused));
    EXPECT_FLOAT_EQ(device.volume(reused), 1.0f);
    EXPECT_FALSE(device.loop(reused));
    EXPECT_FALSE(device.isPlaying(reused));
    EXPECT_EQ(device.voiceCount(), 1u);
}

TEST_F(SilentDeviceTest, DistanceFallsLinearlyToMaxDistance) {
    const Handle<AudioVoice> v = device.createVoice();
    device.setMinDistance(v, 2.0f);
    device.setMaxDistance(v, 12.0f);
    device.setVolume(v, 0.8f);
    // Away from the origin, so the gain has to come from the distance to the listener and not from
    // the position itself.
    device.setListenerPosition({0.0f, 0.0f, 100.0f});
    struct Case {
        float z;
        float gain;
    };
    // Gain is volume times (12 - distance) / 10, held between none and full. At z 107 the distance
    // is 7, giving 0.8 * 0.5 = 0.4; at z 91 it is 9, giving 0.8 * 0.3 = 0.24. Up to 2 it stays at
    // 0.8, and from 12 on it is 0.
    for (const Case c : {Case{100.0f, 0.8f}, Case{102.0f, 0.8f}, Case{107.0f, 0.4f}, Case{91.0f, 0.24f},
                         Case{112.0f, 0.0f}, Case{200.0f, 0.0f}}) {
        device.setPosition(v, {0.0f, 0.0f, c.z});
        EXPECT_NEAR(device.effectiveGain(v), c.gain, 1e-6) << "at z " << c.z;
    }
    device.setPosition(v, {0.0f, 0.0f, 107.0f});
    // The listener's gain multiplies the result: 0.4 at this distance becomes 0.2.
    device.setListenerGain(0.5f);
    EXPECT_NEAR(device.effectiveGain(v), 0.2f, 1e-6);
}

} // namespace
} // namespace sc
