/*
 * Runs a PoliceLights component for a counted number of frames and compares its step, timer, lit
 * lights and siren with a twelve-step cycle. A car with an audio source and light groups is
 * assembled first and activated last, so the component starts with its references filled. The
 * tests then flip activeLight or stop time and read the state back through the helpers, which need
 * the siren and lights pointers that assembly sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "RescueFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Light.h"
#include "play/rescue/PoliceLights.h"

namespace rescue::test {
namespace {

// Frames of 0.02 s: with the default 20 steps per second a step lasts three frames.
class PoliceLightsTest : public RescueFixture {
protected:
    PoliceLightsTest() : RescueFixture(sc::RunConfig{.frameDt = 0.02f}) {}

    // The car stays inactive until its references, clips and lights are in place, because the
    // component draws and plays its first clip on activation. Either count may be 0, which leaves
    // that group empty.
    PoliceLights& build(int reds, int blues) {
        sc::SceneObject& car = object("Ambulance", nullptr, false);
        siren = &car.addComponent<sc::AudioSource>();
        siren->setLoop(true);
        lights = &car.addComponent<PoliceLights>();
        lights->policeAudioSource = siren;
        lights->policeAudioClips = {sc::AudioClipRef::builtin("siren1"), sc::AudioClipRef::builtin("siren2"),
                                    sc::AudioClipRef::builtin("siren3")};
        for (int i = 0; i < reds; ++i) lights->RedLights.push_back(&light(car, "Red"));
        for (int i = 0; i < blues; ++i) lights->BlueLights.push_back(&light(car, "Blue"));
        car.setActive(true);
        return *lights;
    }
    sc::Light& light(sc::SceneObject& car, const std::string& name) {
        // The child count is read before the new child exists, so names do not repeat: build(2, 1)
        // gives Red0, Red1 and Blue2.
        return object(name + std::to_string(car.childCount()), &car).addComponent<sc::Light>();
    }
    // "R", "B", "RB" or "-" for what is lit now.
    std::string lit() const {
        // A group counts as lit only when it has lights and all of them are on. Without the empty
        // check a missing group would read as lit.
        bool red = !lights->RedLights.empty(), blue = !lights->BlueLights.empty();
        for (const auto& l : lights->RedLights) red = red && l->isLit();
        for (const auto& l : lights->BlueLights) blue = blue && l->isLit();
        std::string s = std::string(red ? "R" : "") + (blue ? "B" : "");
        return s.empty() ? "-" : s;
    }
    // One burning light is enough here, whereas lit() reports a half-lit group as dark.
    bool anyLit() const {
        for (const auto* group : {&lights->RedLights, &lights->BlueLights})
            for (const auto& l : *group)
                if (l->isLit()) return true;
        return false;
    }
    bool clipFromTheList() const {
        for (const auto& c : lights->policeAudioClips)
            if (siren->clip() == c) return true;
        return false;
    }

    sc::AudioSource* siren = nullptr;
    PoliceLights* lights = nullptr;
};

// One cycle, a letter per three-frame step: red, dark, red, dark, blue, dark, blue,
// dark, then four dark steps.
const char* const kCycle[12] = {"R", "-", "R", "-", "B", "-", "B", "-", "-", "-", "-", "-"};

TEST_F(PoliceLightsTest, TwelveStepPatternOfThreeFramesEach) {
    build(2, 1);
    // A step starts at 1 and loses 20 * 0.02 = 0.4 a frame: 1.0, 0.6, 0.2, and the next frame
    // begins a new step. Two rounds of 36 frames also cover the wrap from step 12 to 1.
    const float timerAfter[3] = {1.0f, 0.6f, 0.2f};
    for (int frame = 0; frame < 2 * 36; ++frame) {
        run.frame();
        const int step = frame / 3;
        SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
        EXPECT_EQ(lights->step(), step % 12 + 1);
        EXPECT_NEAR(lights->stepTimer(), timerAfter[frame % 3], 1e-5f);
        EXPECT_EQ(lit(), kCycle[step % 12]);
    }
    EXPECT_TRUE(siren->isPlaying());
    EXPECT_FALSE(siren->mute());
}

TEST_F(PoliceLightsTest, SwitchingOffMutesAndDarkensAtOnceAndOnContinuesTheCycle) {
    build(1, 1);
    EXPECT_TRUE(clipFromTheList()) << "a clip is drawn and played at creation";
    EXPECT_TRUE(siren->isPlaying());
    run.frame(); // step 1: red
    lights->activeLight = false;
    run.frame();
    EXPECT_TRUE(siren->mute());
    EXPECT_FALSE(anyLit());
    EXPECT_TRUE(clipFromTheList());
    frames(20);
    EXPECT_EQ(lights->step(), 1) << "the step clock keeps its place while off";
    EXPECT_NEAR(lights->stepTimer(), 1.0f, 1e-6f);

    lights->activeLight = true;
    // The timer stood at 1.0, so these frames take it to 0.6, then 0.2, then into step 2.
    frames(3); // the rest of step 1, then step 2 begins
    EXPECT_EQ(lights->step(), 2);
    EXPECT_FALSE(siren->mute());
    EXPECT_TRUE(siren->isPlaying()) << "the new clip plays on switching on";
}

TEST_F(PoliceLightsTest, AnEmptyGroupLeavesTheOtherFlashing) {
    build(0, 2);
    std::string seen;
    for (int step = 0; step < 12; ++step) {
        frames(3);
        seen += lit();
    }
    EXPECT_EQ(seen, "----B-B-----");
}

TEST_F(PoliceLightsTest, PatternFreezesWhileTimeIsStopped) {
    build(1, 1);
    // Frame 14 is the second frame of step 5, since (14 - 1) / 3 = 4 whole steps lie behind it.
    frames(14); // step 5: blue
    run.setTimeScale(0);
    frames(50);
    EXPECT_EQ(lights->step(), 5);
    EXPECT_EQ(lit(), "B");
}

TEST_F(PoliceLightsTest, NoClipsPlayNothingAndSwitchOffStillMutes) {
    // Put together by hand because build() fills the clip list, which has to stay empty here.
    sc::SceneObject& car = object("Ambulance", nullptr, false);
    siren = &car.addComponent<sc::AudioSource>();
    lights = &car.addComponent<PoliceLights>();
    lights->policeAudioSource = siren;
    car.setActive(true);
    EXPECT_TRUE(siren->clip().empty());
    lights->activeLight = false;
    run.frame();
    EXPECT_TRUE(siren->mute());
    EXPECT_TRUE(log.capturedTexts(sc::LogLevel::Error).empty());
}

} // namespace
} // namespace rescue::test
