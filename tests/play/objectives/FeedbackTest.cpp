// What the driver hears and feels: the ring bar's ticks and chime, the crash and the
// camera shake of a hit. Window runs only: a headless run stays silent and still.
#include <gtest/gtest.h>

#include "ObjectivesFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Contact.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CameraShake.h"
#include "platform/ui/Image.h"
#include "play/objectives/FillFeedback.h"
#include "play/objectives/ImpactFeedback.h"
#include "play/objectives/SirenPitch.h"

namespace {

// Sets nothing but the relative velocity, so a test chooses the force of a hit by the length of
// one vector: 1, 5 or 20 below.
sc::Contact hit(sc::Vec3 relativeVelocity) {
    sc::Contact c;
    c.relativeVelocity = relativeVelocity;
    return c;
}

struct FeedbackTest : ObjectivesFixture, ::testing::WithParamInterface<bool> {
    // The parameter is the headless flag, so each test runs once with a window and once without.
    // GetParam is static, which allows reading it here before the parameter base is built.
    FeedbackTest() : ObjectivesFixture(sc::RunConfig{.headless = GetParam()}) {}
    bool window() const { return !GetParam(); }

    sc::SceneObject& speaker = make("Speaker");
    sc::AudioSource& audio = speaker.addComponent<sc::AudioSource>();
    // Frames long enough for any one-shot before to have ended.
    void quietFrames() {
        // Six frames of a third of a second make 2 s, longer than the chime.
        for (int i = 0; i < 6; ++i) run.frame(1.0f / 3.0f); // the chime rings for 1.2 s
    }
};

TEST_P(FeedbackTest, TheBarTicksEachTenthAndChimesOnceWhenFullOrWhenItHidesNearlyFull) {
    sc::SceneObject& barObject = make("Bar");
    sc::Image& bar = barObject.addComponent<sc::Image>();
    bar.setFillAmount(0);
    FillFeedback& feedback = make("BarSound").addComponent<FillFeedback>();
    feedback.bar = &bar;
    feedback.audio = &audio;
    show(speaker);
    show(barObject);
    show(feedback.object());
    // The same steps serve both runs: where a window run plays one sound, a headless run plays
    // none.
    const size_t sound = window() ? 1 : 0;

    struct Step {
        float fill;
        size_t oneShots;
        const char* what;
    };
    // The steps build on each other, so their order matters. Going from 0.05 to 0.12 passes 0.1
    // and ticks; 0.18 is still in the same tenth; 0.65 passes 0.2 to 0.6 in one go and still gives
    // a single tick. Draining to 0 is silent, and the climb to 0.97 ticks once more.
    for (const Step& s : {Step{0.05f, 0, "within the first tenth"}, Step{0.12f, sound, "past a tenth"},
                          Step{0.18f, 0, "the same tenth"}, Step{0.65f, sound, "several tenths at once"},
                          Step{1.0f, sound, "full: the chime"}, Step{1.0f, 0, "still full: no second chime"},
                          Step{0.0f, 0, "drained"}, Step{0.97f, sound, "filling again"}}) {
        // Lets the sound of the previous step end first, so the count below belongs to this step
        // alone.
        quietFrames();
        bar.setFillAmount(s.fill);
        run.frame(1.0f / 60.0f);
        EXPECT_EQ(audio.oneShotCount(), s.oneShots) << s.what;
    }
    quietFrames();
    // The bar stands at 0.97 from the last step, so it is hidden without ever having been seen
    // full this time.
    barObject.setActive(false); // the rescue bar hides itself in the frame it fills
    run.frame(1.0f / 60.0f);
    EXPECT_EQ(audio.oneShotCount(), sound) << "hidden nearly full: the chime";
    quietFrames();
    EXPECT_EQ(audio.oneShotCount(), 0u);
}

TEST_P(FeedbackTest, AHitCrashesAndShakesTheCameraByItsForce) {
    sc::SceneObject& camera = make("Camera");
    sc::CameraShake& shake = camera.addComponent<sc::CameraShake>();
    sc::SceneObject& car = make("Car");
    ImpactFeedback& feedback = car.addComponent<ImpactFeedback>();
    feedback.audio = &audio;
    feedback.shake = &shake;
    sc::ParticleEmitter& sparks = make("Sparks", &car).addComponent<sc::ParticleEmitter>();
    // With no steady stream, the particles counted further down come from the hit.
    sparks.rate = 0;
    feedback.sparks = &sparks;
    show(speaker);
    show(camera);
    show(sparks.object());
    show(car);
    run.frame(1.0f / 60.0f);

    // A speed of 1 is too weak for either sound or shake, while the 5 that follows is enough for
    // both.
    feedback.onCollisionEnter(hit({1, 0, 0}));
    EXPECT_EQ(audio.oneShotCount(), 0u) << "a touch";
    EXPECT_EQ(shake.strength(), 0);

    feedback.onCollisionEnter(hit({0, 0, 5}));
    const float soft = shake.strength();
    EXPECT_EQ(audio.oneShotCount(), window() ? 1u : 0u);
    // The remaining checks need a shake and sparks to look at, so the headless run ends here.
    if (!window()) {
        EXPECT_EQ(soft, 0) << "headless: nobody to feel it";
        return;
    }
    EXPECT_GT(soft, 0);
    run.frame(0.05f);
    EXPECT_GT(shake.offset().length(), 0) << "shaking a moment after the hit";
    feedback.onCollisionEnter(hit({20, 0, 0}));
    EXPECT_GT(shake.strength(), soft) << "a harder hit shakes harder";
    sparks.advance(); // the renderer's call, once a drawn frame
    EXPECT_GT(sparks.particles().size(), 8u) << "a hard hit throws sparks; the soft one none";
    // The two halves add up to one whole duration since the hard hit, which is the later of the
    // two.
    run.frame(shake.duration / 2);
    run.frame(shake.duration / 2);
    EXPECT_EQ(shake.offset().x, 0) << "still again after the shake's duration";
}

TEST_P(FeedbackTest, TheSirenRisesWithTheSpeed) {
    sc::SceneObject& car = make("Car");
    sc::Rigidbody& body = car.addComponent<sc::Rigidbody>();
    audio.setLoop(true);
    SirenPitch& pitch = car.addComponent<SirenPitch>();
    pitch.siren = &audio;
    show(speaker);
    show(car);
    struct Step {
        float speed, pitch;
    };
    for (const Step& s : {Step{0, 0.92f}, Step{12.5f, 1.06f}, Step{40, 1.2f}}) {
        body.setVelocity({0, 0, s.speed});
        // Called directly instead of running a frame, so nothing else can change the velocity just
        // set.
        pitch.onFrame();
        EXPECT_NEAR(audio.pitch(), window() ? s.pitch : 1.0f, 1e-4f) << s.speed << " m/s";
    }
}

// The parameter's value becomes a readable suffix in the test name, and false stands for the run
// with a window.
INSTANTIATE_TEST_SUITE_P(Runs, FeedbackTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Headless" : "Window"; });

} // namespace

namespace {

// A window run: it takes the frame times it is given.
struct ParticleTest : ObjectivesFixture {
    ParticleTest() : ObjectivesFixture(sc::RunConfig{.headless = false}) {}
};

// Particles leave the emitter at its rate, fly, fall and are gone after their
// lifetime; a speed-driven emitter lets out nothing while its object stands still.
TEST_F(ParticleTest, ParticlesFollowRateLifetimeGravityAndSpeed) {
    sc::SceneObject& o = make("Exhaust");
    sc::ParticleEmitter& puff = o.addComponent<sc::ParticleEmitter>();
    puff.rate = 10;
    puff.lifetime = 0.5f;
    // Rising at 2 against a gravity of 4, a particle loses its upward speed after 0.5 s, just its
    // lifetime. At an age of 0.4 s it still climbs at about 0.4 and is about 0.48 up, which is why
    // the height below is positive.
    puff.velocity = {0, 2, 0};
    puff.spread = 0;
    puff.gravity = 4;
    show(o);
    puff.advance();
    for (int i = 0; i < 10; ++i) {
        run.frame(0.05f);
        puff.advance();
    }
    // Ten frames of 0.05 s make 0.5 s, with particles due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. The
    // oldest is therefore 0.4 s old and none has reached its lifetime yet.
    EXPECT_EQ(puff.particles().size(), 5u) << "half a second's worth at 10 a second";
    const sc::ParticleEmitter::Particle& oldest = puff.particles().front();
    EXPECT_NEAR(oldest.age, 0.4f, 1e-3f) << "the first is due after two frames of 0.05 s";
    EXPECT_LT(oldest.velocity.y, 2.0f) << "gravity";
    EXPECT_GT(oldest.position.y, 0.0f);

    // Disabling stops new particles, but advance still ages those in flight. The ten frames last
    // one full lifetime, enough for the newest one as well.
    puff.setEnabled(false);
    for (int i = 0; i < 10; ++i) {
        run.frame(0.05f);
        puff.advance();
    }
    EXPECT_TRUE(puff.particles().empty()) << "the last ones finish their life";

    puff.setEnabled(true);
    puff.minSpeed = 2;
    for (int i = 0; i < 4; ++i) {
        run.frame(0.05f);
        puff.advance();
    }
    EXPECT_TRUE(puff.particles().empty()) << "standing still";
    for (int i = 0; i < 4; ++i) {
        // Half a metre in each frame of 0.05 s is five times minSpeed.
        o.setPosition(o.position() + sc::Vec3{0, 0, 0.5f}); // 10 m/s
        run.frame(0.05f);
        puff.advance();
    }
    EXPECT_GE(puff.particles().size(), 4u) << "moving: spray";
}

} // namespace
