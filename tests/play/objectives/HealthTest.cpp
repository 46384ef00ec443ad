/*
 * Feeds hand-built collisions to a vehicle body and checks what follows from them: the points
 * lost, the bar's fill and text, the log lines, the fail dialogue and the time scale. References
 * and starting values are set while the objects are still inactive; the objects are then shown and
 * a frame is run before the first hit. The contact goes straight to the body's handler, so no
 * physics step is needed and the effects are read right after the call.
 */
#include <cmath>

#include "PlayFixture.h"
#include "platform/core/Contact.h"
#include "platform/ui/TextMesh.h"
#include "play/objectives/BodyCollision.h"
#include "play/objectives/Health.h"
#include "play/objectives/HealthManager.h"
#include "play/objectives/ScaleBarByHealth.h"

namespace {

// The vehicle body with its health, the manager and the bar with a 3D text, in the
// activation order the health chain follows (manager first, then the bar).
struct HealthTest : PlayFixture {
    // Members initialise in declaration order, so each object has to be declared above the
    // components added to it.
    sc::SceneObject& car = make("Car");
    Health& health = car.addComponent<Health>();
    BodyCollision& body = car.addComponent<BodyCollision>();
    HealthManager& watcher = make("HealthManager").addComponent<HealthManager>();
    sc::SceneObject& healthBar = make("HealthBar");
    sc::Image& fill = healthBar.addComponent<sc::Image>();
    sc::TextMesh& percent = healthBar.addComponent<sc::TextMesh>();
    ScaleBarByHealth& scaler = healthBar.addComponent<ScaleBarByHealth>();

    HealthTest() {
        body._health = &health;
        watcher._PlayerHealth = &health;
        watcher._GamePlayManager = &manager;
        scaler._health = &health;
        scaler._bar = &fill;
        scaler._text = &percent;
    }
    // Full health and per-impact loss set as the editor would.
    void startWith(float full, float loss) {
        // Both values go in before show(), so the first activation already works with them instead
        // of the defaults.
        setField(health, "_healthPoint", sc::jsonNumber(full));
        setField(health, "_DecreaseHelathPoints", sc::jsonNumber(loss));
        show(car);
        show(watcher.object());
        show(healthBar);
        start();
    }
    void hit(float speed) {
        sc::Contact c;
        c.otherName = "Wall";
        c.otherTag = "Untagged";
        // The whole speed lies on one axis, so the length of the vector is exactly the number the
        // test passed in.
        c.relativeVelocity = {0, 0, speed};
        body.onCollisionEnter(c);
    }
};

TEST_F(HealthTest, OnlyImpactsAboveTenCostPointsAndEveryImpactLogs) {
    startWith(100, 30);
    struct Impact {
        float speed;
        float healthAfter;
        const char* line;
    };
    // Health carries over from row to row. A speed of exactly 10 is still free, 10.5 takes 100 to
    // 70, and 40 takes 70 to 40: the loss is the same 30 however hard the impact.
    for (Impact i :
         {Impact{10.0f, 100, "HitCollision: Relitive velocity10Collider Name Wall Our Collider:"},
          Impact{2.5f, 100, "HitCollision: Relitive velocity2.5Collider Name Wall Our Collider:"},
          Impact{10.5f, 70, "HitCollision: Relitive velocity10.5Collider Name Wall Our Collider:"},
          Impact{40.0f, 40, "HitCollision: Relitive velocity40Collider Name Wall Our Collider:"}}) {
        hit(i.speed);
        EXPECT_EQ(health.getHealth(), i.healthAfter) << i.speed;
        EXPECT_EQ(lines(i.line), 1u) << i.speed;
    }
    // Only the two impacts that cost points, 10.5 and 40, reach the bar.
    EXPECT_EQ(lines("ScalBAr"), 2u);
}

// Full 100, loss 30: four hard impacts. The bar's fill is limited to 0..1 by the
// widget and the text is read back from it.
TEST_F(HealthTest, FillAndPercentageFollowEachImpactAndTheFourthFails) {
    startWith(100, 30);
    EXPECT_EQ(percent.text, "100 %") << "before the first frame the text shows the bar as it is";
    struct Step {
        float health;
        float fill;
        const char* text;
        const char* line;
    };
    // The last row is 10 - 30 = -20. Health and its log line go below zero, while the fill stops
    // at 0 and the text at 0 %.
    const Step steps[] = {{70, 0.7f, "70 %", "Player Health Decreased: 70"},
                          {40, 0.4f, "40 %", "Player Health Decreased: 40"},
                          {10, 0.1f, "10 %", "Player Health Decreased: 10"},
                          {-20, 0.0f, "0 %", "Player Health Decreased: -20"}};
    for (const Step& s : steps) {
        // Checked before each hit, so the dialogue must still be hidden at 10 points and only the
        // hit that leads to -20 may show it.
        EXPECT_FALSE(fail.activeSelf());
        hit(25);
        EXPECT_EQ(health.getHealth(), s.health);
        EXPECT_FLOAT_EQ(fill.fillAmount(), s.fill);
        EXPECT_EQ(percent.text, s.text);
        EXPECT_EQ(lines(s.line), 1u);
    }
    EXPECT_TRUE(fail.activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);
}

// No fields are set here, so the default values apply: one hard impact takes health from 1 to -4,
// a loss of 5.
TEST_F(HealthTest, DefaultsEndTheGameOnTheFirstHardImpact) {
    show(car);
    show(watcher.object());
    show(healthBar);
    start();
    EXPECT_EQ(health.getHealth(), 1.0f);
    hit(11);
    EXPECT_EQ(health.getHealth(), -4.0f);
    EXPECT_TRUE(fail.activeSelf());
}

TEST_F(HealthTest, HealthAboveFullShowsAFullBar) {
    startWith(100, 30);
    health.increaseHealth(50);
    EXPECT_EQ(lines("Player Health Decreased: 150"), 0u) << "increases are silent";
    // 100 + 50 - 30 = 120, which is 1.2 of the full value, so the fill is held at 1.
    hit(20);
    EXPECT_EQ(health.getHealth(), 120.0f);
    EXPECT_EQ(fill.fillAmount(), 1.0f);
    EXPECT_EQ(percent.text, "100 %");
}

TEST_F(HealthTest, ResetAfterAFailureRefillsAndRestartsTime) {
    startWith(100, 30);
    // Four losses of 30 leave -20, so the reset starts from a finished game with time stopped.
    for (int i = 0; i < 4; ++i) hit(25);
    ASSERT_TRUE(fail.activeSelf());
    watcher.ResetHealth();
    EXPECT_EQ(health.getHealth(), 100.0f);
    EXPECT_EQ(lines("Player Health Decreased: 100"), 1u);
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_TRUE(clock.timeEnabled);
    EXPECT_TRUE(fail.activeSelf()) << "the dialogue stays until the scene hides it";
}

TEST_F(HealthTest, ListenersLeaveWhenDeactivated) {
    startWith(100, 30);
    // The manager and the bar each have to drop their subscription; one left behind would keep
    // hasSubscribers() true. The loss of 200 would otherwise end the game.
    watcher.object().setActive(false);
    healthBar.setActive(false);
    EXPECT_FALSE(health.HealthDecreasedEvent.hasSubscribers());
    health.DecreaseHealth(200);
    EXPECT_FALSE(fail.activeSelf());
}

} // namespace
