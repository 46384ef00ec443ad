// Who drives a vehicle and with what: code inputs, keys, the game controller's axes,
// the on-screen pedals, the lights toggle, and which vehicle takes the player's input.
#include <gmock/gmock.h>

#include <cmath>
#include <initializer_list>

#include "VehicleFixture.h"
#include "platform/prefs/PreferenceStore.h"

namespace sc::test {
namespace {

class VehicleInput : public VehicleFixture {
protected:
    VehicleInput() : v(ambulance()) {}
    void hold(std::initializer_list<Key> keys) {
        run.input().releaseAll();
        for (Key k : keys) run.input().press(k);
    }
    VehicleController& v;
};

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    DriveInputs code, expected;
};

class KeyInputs : public VehicleInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyInputs, AddToTheCodeInputsClamped) {
    const KeyCase& c = GetParam();
    for (Key k : c.keys) run.input().press(k);
    v.throttle = c.code.throttle;
    v.steer = c.code.steer;
    v.brake = c.code.brake;
    const DriveInputs in = v.driveInputs();
    EXPECT_FLOAT_EQ(in.throttle, c.expected.throttle);
    EXPECT_FLOAT_EQ(in.steer, c.expected.steer);
    EXPECT_FLOAT_EQ(in.brake, c.expected.brake);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyInputs,
    ::testing::Values(KeyCase{"Nothing", {}, {}, {}}, KeyCase{"Up", {Key::Up}, {}, {1, 0, 0}},
                      KeyCase{"W", {Key::W}, {}, {1, 0, 0}}, KeyCase{"S", {Key::S}, {}, {-1, 0, 0}},
                      KeyCase{"UpAndDownCancel", {Key::Up, Key::Down}, {}, {0, 0, 0}},
                      KeyCase{"LeftA", {Key::Left, Key::A}, {}, {0, -1, 0}},
                      KeyCase{"D", {Key::D}, {}, {0, 1, 0}}, KeyCase{"Space", {Key::Space}, {}, {0, 0, 1}},
                      KeyCase{"UpOnCodeThrottleClamps", {Key::Up}, {0.5f, 0, 0}, {1, 0, 0}},
                      KeyCase{"RightAgainstCodeSteer", {Key::Right}, {0, -0.25f, 0}, {0, 0.75f, 0}},
                      KeyCase{"CodeAloneOutOfRangeClamps", {}, {3, -2, 7}, {1, -1, 1}},
                      KeyCase{"EscapeIsNotDriving", {Key::Escape}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleInput, GameControllerAxesSteerAndPushPastTheirDeadZones) {
    Input& in = run.input();
    in.padLeftX = 0.6f;
    in.padRightTrigger = 0.7f;
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0.6f);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 0.7f);
    in.padLeftX = -0.1f; // resting stick noise
    in.padRightTrigger = 0.02f;
    in.padLeftTrigger = 1;
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, -1); // brakes, then backs up
}

TEST_F(VehicleInput, OnlyTheVehicleInUseTakesThePlayersInput) {
    SceneObject& panel = run.world().createObject("Controls", {});
    VehicleController& other = ambulance({10, 1.1f, 0}, "Other");
    other.controlPanel = panel.ref();
    panel.setActive(false);
    hold({Key::Up});
    v.throttle = 0.25f;
    other.throttle = 0.25f;

    EXPECT_TRUE(v.takesPlayerInput());
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 1);
    EXPECT_FALSE(other.takesPlayerInput()) << "its control panel is hidden";
    EXPECT_FLOAT_EQ(other.driveInputs().throttle, 0.25f) << "code inputs still drive it";

    panel.setActive(true);
    EXPECT_TRUE(other.takesPlayerInput());
    v.playerControlled = false;
    EXPECT_FALSE(v.takesPlayerInput());
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 0.25f);
    other.setEnabled(false);
    EXPECT_FALSE(other.takesPlayerInput());
}

TEST_F(VehicleInput, APanelPedalHoldsWhileThePointerIsDownOrBrieflyAfterAClick) {
    // A click: the pointer is already up, the pedal gives a short push.
    v.ThrottleDown();
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 1);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 1);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 0);

    // Pressed and held: until the pedal's Up, however long.
    run.input().mouseHeld = true;
    v.SteerLeftDown();
    v.BrakeDown();
    seconds(2);
    EXPECT_FLOAT_EQ(v.driveInputs().steer, -1);
    EXPECT_FLOAT_EQ(v.driveInputs().brake, 1);
    v.SteerLeftUp();
    v.SteerRightDown();
    v.BrakeUp();
    v.ReverseDown();
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 1);
    EXPECT_FLOAT_EQ(v.driveInputs().brake, 0);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, -1);
    // The pointer lifted without an Up (a binding that missed it): the pedals let go
    // once their tap is over, and a later touch does not bring them back.
    run.input().mouseHeld = false;
    seconds(0.4f);
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 0);
    run.input().mouseHeld = true;
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 0);
}

// Each pedal follows the finger that pressed it (the touch in action at its Down call):
// gas under one thumb stays held while the other steers and lets go of its pedal.
TEST_F(VehicleInput, APanelPedalPressedByATouchHoldsWhileThatTouchIsDown) {
    Input& in = run.input();
    // Plain calls, not member pointers: GCC 12's -O1 sanitizer build misreads those.
    const auto pressWith = [&](std::int64_t touch, const auto& down) {
        in.touchDown(touch, 0, 0);
        in.touchInAction = touch;
        down();
        in.touchInAction.reset();
    };
    pressWith(7, [&] { v.ThrottleDown(); });
    pressWith(8, [&] { v.SteerRightDown(); });
    seconds(2);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 1);
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 1);
    // The steering finger lifted without an Up: its pedal lets go after the tap, the
    // gas stays held, and the mouse held meanwhile holds neither.
    in.touchUp(8, 0, 0);
    in.mouseHeld = true;
    seconds(0.4f);
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 1);
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0);
    in.touchDown(8, 0, 0);
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0) << "a new touch of the same id brings nothing back";
    v.ThrottleUp();
    EXPECT_FLOAT_EQ(v.driveInputs().throttle, 0);
}

TEST_F(VehicleInput, TheLKeyTogglesTheLightsOfTheVehicleInUseOnly) {
    int raised = 0, handled = 0;
    v.lightsToggled().subscribe([&] { ++raised; });
    v.onLightsToggle.addListener([&] {
        EXPECT_EQ(raised, handled + 1) << "the event goes first";
        ++handled;
    });
    run.input().press(Key::L);
    frames(1);
    run.input().beginFrame(); // still held, no longer down
    frames(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(handled, 1);

    v.ToggleLights(); // a panel button
    EXPECT_EQ(handled, 2);

    v.playerControlled = false;
    run.input().press(Key::L);
    frames(1);
    EXPECT_EQ(handled, 2);
}

TEST_F(VehicleInput, WithoutAHeavyEnoughChassisItSaysWhy) {
    SceneObject& toy = run.world().createObject("Toy", {});
    toy.addComponent<Rigidbody>();
    toy.addComponent<VehicleController>();
    SceneObject& bare = run.world().createObject("Bare", {});
    bare.addComponent<VehicleController>();
    frames(1);
    EXPECT_THAT(log.capturedTexts(LogLevel::Warning),
                ::testing::UnorderedElementsAre(::testing::HasSubstr("Toy: the chassis weighs 1 kg"),
                                                ::testing::HasSubstr("Bare: no Rigidbody on its object")));
}

} // namespace
} // namespace sc::test

namespace sc::test {
namespace {

TEST(TiltSteer, TheDevicesRollPastTheDeadZoneSteersUpToFullLock) {
    const float g = 9.81f;
    auto at = [g](float degrees) { // held upright, turned clockwise by `degrees`
        const float r = degrees / 57.2957795f;
        return Vec3{-g * std::sin(r), g * std::cos(r), 0};
    };
    struct Case {
        Vec3 reading;
        float steer;
    };
    for (const Case c : {Case{at(0), 0}, Case{at(3.9f), 0}, Case{at(-3.9f), 0}, Case{at(17), 0.5f},
                         Case{at(-17), -0.5f}, Case{at(30), 1}, Case{at(75), 1}, Case{at(-120), -1},
                         Case{{0, 0, g}, 0}, // flat on a table: no roll to read
                         Case{{std::nanf(""), g, 0}, 0}})
        EXPECT_NEAR(VehicleController::tiltSteer(c.reading), c.steer, 1e-4)
            << c.reading.x << ", " << c.reading.y << ", " << c.reading.z;
}

TEST_F(VehicleInput, TiltSteersOnlyWhenChosenAndTheDeviceHasASensor) {
    run.setPreferences(PreferenceStore::openTemporary(log));
    const Vec3 right{-9.81f * 0.5f, 9.81f * 0.866f, 0}; // turned 30 degrees clockwise
    auto activatedWith = [&](int choice, const char* key) {
        run.prefs().setInt("tilt", choice);
        v.object().setActive(false);
        v.tiltSteeringKey = key;
        v.object().setActive(true); // the choice is read as the vehicle is activated
    };
    activatedWith(1, "tilt");
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0) << "no sensor: the arrows steer, as without tilt";
    run.input().accelerometer = right;
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 1);
    hold({Key::Left});
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0) << "the keys steer too";
    run.input().releaseAll();
    activatedWith(0, "tilt");
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0) << "arrows chosen";
    activatedWith(1, "");
    EXPECT_FLOAT_EQ(v.driveInputs().steer, 0) << "a vehicle without the key never tilts";
}

} // namespace
} // namespace sc::test
