// What the devices put out: the silent device's rendered samples, what it opens, and
// the real device's fallback.
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BuiltinClips.h"
#include "platform/audio/ClipSynth.h"

namespace sc {
namespace {

double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The level of the last render's second half, past any start-up ramp of the mixer.
double settledLevel(const AudioDevice& device) {
    const auto all = device.lastRendered();
    return rms(all.subspan(all.size() / 2));
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() { log.setConsole(false); }
    // Plays a 1 s tone on a fresh voice set up by `setUp` and returns the level of
    // the next 50 ms of output.
    template <class SetUp> double levelOf(SetUp setUp) {
        const Handle<AudioVoice> v = device.createVoice();
        device.setClip(v, tone);
        setUp(v);
        device.play(v);
        device.advance(0.05);
        const double level = settledLevel(device);
        device.destroyVoice(v);
        return level;
    }

    Log log;
    AudioDevice device{AudioDeviceConfig{}, log};
    std::shared_ptr<const AudioClip> tone = ClipSynth::tone("tone", 440.0f, 1.0, 0.5f);
};

TEST_F(RenderTest, RendersExactlyTheFramesOfEachAdvance) {
    size_t total = 0;
    for (int i = 0; i < 60; ++i) {
        device.advance(1.0 / 60.0);
        EXPECT_EQ(device.lastRendered().size() % 2, 0u);
        total += device.lastRendered().size() / 2;
    }
    EXPECT_EQ(total, 48000u);
    device.advance(0.0);
    EXPECT_TRUE(device.lastRendered().empty());
    EXPECT_DOUBLE_EQ(device.time(), 1.0);
}

TEST_F(RenderTest, LevelFollowsVolumeMuteDistanceAndListenerGain) {
    const double full = levelOf([](Handle<AudioVoice>) {});
    ASSERT_GT(full, 0.05);
    EXPECT_NEAR(levelOf([&](Handle<AudioVoice> v) { device.setVolume(v, 0.5f); }) / full, 0.5, 0.01);
    EXPECT_EQ(levelOf([&](Handle<AudioVoice> v) { device.setMute(v, true); }), 0.0);
    EXPECT_EQ(levelOf([&](Handle<AudioVoice> v) {
                  device.setMaxDistance(v, 10.0f);
                  device.setPosition(v, {0.0f, 0.0f, -10.5f});
              }),
              0.0);
    device.setListenerGain(0.25f);
    EXPECT_NEAR(levelOf([](Handle<AudioVoice>) {}) / full, 0.25, 0.01);
}

TEST_F(RenderTest, OneShotIsHeardAtItsScaleAndEndsInSilence) {
    const Handle<AudioVoice> v = device.createVoice();
    device.playOneShot(v, ClipSynth::tone("short", 440.0f, 0.1, 0.5f), 0.5f);
    device.advance(0.05);
    const double half = settledLevel(device);
    device.advance(0.1);
    EXPECT_EQ(device.oneShotCount(v), 0u);
    device.advance(0.05);
    EXPECT_EQ(rms(device.lastRendered()), 0.0);
    EXPECT_NEAR(half / levelOf([](Handle<AudioVoice>) {}), 0.5, 0.01);
}

TEST_F(RenderTest, UploadedClipsWithARecipeFreeTheirSamplesAndMakeTheSameOnesAgain) {
    const auto chime = BuiltinClips::make("chime");
    const std::vector<std::int16_t> made(chime->samples().begin(), chime->samples().end());
    const auto heard = [](AudioDevice& on, const std::shared_ptr<const AudioClip>& clip) {
        const Handle<AudioVoice> v = on.createVoice();
        on.setClip(v, clip);
        on.play(v);
        on.advance(0.2);
        return std::vector<float>(on.lastRendered().begin(), on.lastRendered().end());
    };
    const std::vector<float> first = heard(device, chime);
    ASSERT_GT(rms(first), 0.01);
    EXPECT_FALSE(chime->holdsSamples()) << "the sound library holds its own copy";
    EXPECT_EQ(chime->frameCount() * chime->channels(), static_cast<std::int64_t>(made.size()));

    // A second output needs them again: the recipe makes the very same samples.
    AudioDevice second{AudioDeviceConfig{}, log};
    EXPECT_EQ(heard(second, chime), first);
    EXPECT_FALSE(chime->holdsSamples());
    EXPECT_TRUE(std::ranges::equal(chime->samples(), made));

    // A clip with nothing to make its samples from keeps them.
    heard(device, tone);
    EXPECT_TRUE(tone->holdsSamples());

    // A recipe that makes another number of samples is refused every time it is asked,
    // and nothing of what it made is kept.
    const auto odd = AudioClip::make("odd", 8000, 1, std::vector<std::int16_t>(4, 1),
                                     [] { return std::vector<std::int16_t>(3, 1); });
    odd->releaseSamples();
    EXPECT_THROW(odd->samples(), std::logic_error);
    EXPECT_THROW(odd->samples(), std::logic_error);
    EXPECT_FALSE(odd->holdsSamples());
}

// Environment variable restored after the test.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~EnvGuard() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

std::vector<std::string> playbackDevices() {
    std::vector<std::string> names;
    const ALCchar* list = alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER);
    for (; list && *list; list += std::strlen(list) + 1) names.emplace_back(list);
    return names;
}

// OpenAL Soft starts its backends once per process, at the first call; ctest runs
// this test in a process of its own, so the silent device is that first call here.
// Had the library started PulseAudio or ALSA, their devices would be listed.
TEST(SilentDevice, NeverStartsASoundBackend) {
    EnvGuard guard("ALSOFT_DRIVERS");
    setenv("ALSOFT_DRIVERS", "alsa,pulse", 1);
    Log log;
    log.setConsole(false);
    log.setCapture(true);
    AudioDevice device{AudioDeviceConfig{.mode = AudioDeviceMode::Silent}, log};
    EXPECT_EQ(device.mode(), AudioDeviceMode::Silent);
    EXPECT_FALSE(device.outputName().empty());
    EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "alsa,pulse"); // put back as it was
    EXPECT_EQ(playbackDevices(), std::vector<std::string>{"No Output"});
    EXPECT_TRUE(log.captured().empty());
}

TEST(RealDevice, FallsBackToSilentWithOneWarning) {
    // Only the null backend, so this test never reaches a sound card either.
    EnvGuard guard("ALSOFT_DRIVERS");
    setenv("ALSOFT_DRIVERS", "null", 1);
    Log log;
    log.setConsole(false);
    log.setCapture(true);
    AudioDevice device{AudioDeviceConfig{.mode = AudioDeviceMode::Real, .deviceName = "Siren City Test Card"},
                       log};
    EXPECT_EQ(device.mode(), AudioDeviceMode::Silent);
    EXPECT_EQ(log.capturedTexts(),
              std::vector<std::string>{"Audio: cannot open the sound device \"Siren City Test "
                                       "Card\" (no such device or no sound card); running silent"});
    EXPECT_EQ(log.capturedTexts(LogLevel::Warning).size(), 1u);

    // The fallback is the silent device: same clock, rendered output.
    const Handle<AudioVoice> v = device.createVoice();
    device.setClip(v, ClipSynth::tone("t", 440.0f, 0.1));
    device.play(v);
    device.advance(0.05);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_GT(rms(device.lastRendered()), 0.0);
    device.advance(0.05);
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_EQ(log.captured().size(), 1u);
}

} // namespace
} // namespace sc
