#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/BuiltinClips.h"
#include "platform/audio/ClipSynth.h"

namespace sc {
namespace {

// Mean pitch from upward zero crossings.
double meanPitch(const AudioClip& clip) {
    const auto s = clip.samples();
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings / clip.length();
}

int peak(std::span<const std::int16_t> s) {
    int most = 0;
    for (std::int16_t v : s) most = std::max(most, std::abs(static_cast<int>(v)));
    return most;
}

int largestStep(std::span<const std::int16_t> s) {
    int step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(BuiltinClips, EveryNameMakesAClip) {
    struct Case {
        const char* name;
        double length;
        bool loops; // the end joins the start without a jump
    };
    const Case cases[] = {
        {"siren1", 4.0, true},
        {"siren2", 2.4, true},
        {"siren3", 4.0, true},
        {"click", 0.04, false},
        {"music_menu", 16 * 60.0 / 84.0, true},
        {"music_play", 32 * 60.0 / 132.0, true},
        {"engine", 1.0, true},
        {"crash", 0.6, false},
        {"tick", 0.06, false},
        {"chime", 1.2, false},
        {"fanfare", 6 * 60.0 / 150.0, false},
        {"squeal", 0.7, false},
        {"coin", 0.35, false},
    };
    ASSERT_EQ(BuiltinClips::names().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuiltinClips::names()[i], c.name);
        const auto clip = BuiltinClips::make(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), c.length, 1e-3);
        const auto s = clip->samples();
        EXPECT_GT(peak(s), 3000); // clearly audible
        // Generated the same way every time.
        const auto again = BuiltinClips::make(c.name);
        EXPECT_TRUE(std::equal(s.begin(), s.end(), again->samples().begin(), again->samples().end()));
        if (!c.loops) {
            // One-off sounds start and end in silence, so they never click.
            EXPECT_LT(std::abs(s.front()), 200);
            EXPECT_LT(std::abs(s.back()), 200);
        }
        if (c.loops) {
            // The seam is no larger a step than the sound takes inside itself.
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s)) << s.front() << " " << s.back();
        }
    }
    EXPECT_EQ(BuiltinClips::make("siren9"), nullptr);
}

TEST(BuiltinClips, EachClipIsMadeOnceAndSharedEvenWhenWarmedOnAnotherThread) {
    std::thread warming([] { BuiltinClips::warm(); });
    auto early = BuiltinClips::make("music_play"); // perhaps while the worker makes it too
    warming.join();
    for (std::string_view name : BuiltinClips::names()) {
        auto clip = BuiltinClips::make(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip, BuiltinClips::make(name)) << name << ": the same clip every time";
    }
    EXPECT_EQ(early, BuiltinClips::make("music_play"));
    EXPECT_EQ(BuiltinClips::make("no such clip"), nullptr);
}

TEST(ClipSynth, PitchesComeOutAsAsked) {
    EXPECT_NEAR(meanPitch(*ClipSynth::tone("a", 440.0f, 1.0)), 440.0, 2.0);
    // A sweep spends as long above its centre as below: the mean pitch is the centre.
    EXPECT_NEAR(meanPitch(*ClipSynth::sirenSweep("s", 600.0f, 1200.0f, 0.5, 4)), 900.0, 3.0);
    EXPECT_NEAR(meanPitch(*ClipSynth::twoTone("h", 1000.0f, 500.0f, 0.25, 2)), 750.0, 3.0);
    // Siren wave ends on a whole cycle: the sample after the last is the first again.
    const auto siren = ClipSynth::sirenSweep("s", 650.0f, 1450.0f, 4.0, 1);
    EXPECT_LT(std::abs(siren->samples().front() - siren->samples().back()), 2000);
}

TEST(ClipSynth, NoiseIsSeededAndClicksAreShort) {
    const auto a = ClipSynth::noise("n", 0.1, 0.3f, 7);
    const auto b = ClipSynth::noise("n", 0.1, 0.3f, 7);
    const auto c = ClipSynth::noise("n", 0.1, 0.3f, 8);
    EXPECT_TRUE(
        std::equal(a->samples().begin(), a->samples().end(), b->samples().begin(), b->samples().end()));
    EXPECT_FALSE(
        std::equal(a->samples().begin(), a->samples().end(), c->samples().begin(), c->samples().end()));
    const auto click = ClipSynth::click("c", 0.04);
    EXPECT_EQ(click->frameCount(), 1764);
    // Fades in and out: starts and ends at silence.
    EXPECT_EQ(click->samples().front(), 0);
    EXPECT_EQ(click->samples().back(), 0);
}

TEST(AudioClip, RefusesImpossibleShapes) {
    EXPECT_THROW(AudioClip("x", 0, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 8000, 3, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 8000, 2, {1, 2, 3}), std::invalid_argument);
}

} // namespace
} // namespace sc
