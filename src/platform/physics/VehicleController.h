#pragma once
// A drivable vehicle on its chassis: the Rigidbody on the same object, with its
// colliders, rides on four raycast wheels (Bullet's raycast vehicle, BulletVehicle.h)
// that carry it on springs, push it, brake it and steer it.
//
// Chassis frame: +z ahead, +x right, +y up, origin at the Rigidbody's object. The
// wheels' suspension tops are `frontWheel` and `rearWheel` (the right-hand wheels;
// the left ones mirror x). Each wheel's ray goes straight down from there through
// `suspensionRestLength` + `wheelRadius`. The rays skip triggers and the vehicle's own
// colliders, so ring volumes on the road never lift it.
// The defaults suit a 2 x 1.5 x 4.5 m ambulance of about 1500 kg whose box collider is
// centred on its object. A snow-plough truck of about 3500 kg (2.4 x 2 x 6 m) drives
// well with: frontWheel (1.0, -0.55, 2.0), rearWheel (1.0, -0.55, -1.9), wheelRadius
// 0.5, suspensionRestLength 0.4, engineForce 10000, brakeForce 28000, topSpeed 60,
// allWheelDrive true. engineForce and brakeForce are newtons, so a chassis of a few
// kilograms would fly: activation warns below 100 kg.
//
// Inputs. `throttle`, `steer` and `brake` are set by code and scripts and stay until
// changed. While the vehicle takes the player's input (takesPlayerInput), the player's
// controls add to them (the sums are clamped):
//   - keys: Up/W ahead, Down/S back (braking first while rolling ahead), Left/A and
//     Right/D steer, Space brakes, L toggles the emergency lights;
//   - the first game controller (Input's pad fields): the left stick steers, the right
//     trigger pushes ahead, the left trigger brakes and then backs up (the window also
//     maps the d-pad and buttons onto the keys above);
//   - the on-screen control panel's buttons, bound to the pedal methods below.
// Escape is the game's back key and is left alone. What the inputs do: VehicleDrive.h.
//
// Panel methods (bindable): ThrottleDown/ThrottleUp (ahead pedal pressed/released),
// ReverseDown/ReverseUp, SteerLeftDown/SteerLeftUp, SteerRightDown/SteerRightUp,
// BrakeDown/BrakeUp, ToggleLights. A pedal is held from its Down call until its Up
// call, but no longer than the pointer that pressed it stays down (the touch whose
// press made the Down call, else the mouse), and at least kPanelTap real seconds: a
// button that only reports clicks gives a short push per click. Each finger holds its
// own pedal: gas under one thumb while the other steers.
//
// Moments: the vehicle joins the physics world when the component is activated (its
// Rigidbody may come later: it is looked up each step) and leaves it when deactivated.
// Each fixed physics step, inside the world's step, it reads the inputs and drives. A
// kinematic chassis (frozen by the game) is left alone: it neither drives nor falls.
// Time scale 0: no steps, nothing moves. Every frame: the L key, and the `wheels`
// visuals (front left, front right, rear left, rear right; their local x is the axle;
// they must carry no colliders) are put where the wheels are.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/HandlerList.h"
#include "platform/math/Vec3.h"
#include "platform/physics/VehicleDrive.h"

namespace sc {

class BulletVehicle;

class VehicleController : public Component {
public:
    static constexpr double kPanelTap = 0.3; // real seconds

    // --- wheels and suspension (metres, chassis frame) ---
    Vec3 frontWheel{0.85f, -0.3f, 1.45f};
    Vec3 rearWheel{0.85f, -0.3f, -1.45f};
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.35f;
    float maxSuspensionTravel = 0.3f;
    // Spring and dampers per kilogram of chassis (Bullet's units): a wheel pushes with
    // stiffness x compression x mass newtons.
    float suspensionStiffness = 20;
    float dampingCompression = 2.7f;
    float dampingRelaxation = 4.5f;
    float frictionSlip = 2.0f;  // tyre grip: friction up to this times the wheel's load
    float rollInfluence = 0.1f; // 0: side forces never roll the body, 1: fully
    bool allWheelDrive = false; // false: the rear wheels push

    // --- engine, brakes and steering (VehicleDrive.h) ---
    float engineForce = 6000;   // newtons
    float brakeForce = 12000;   // newtons
    float maxSteerAngle = 35;   // degrees
    float topSpeed = 80;        // km/h
    float reverseTopSpeed = 20; // km/h
    float steerRate = 4;        // full locks per second

    // --- inputs from code and scripts, held until changed ---
    float throttle = 0; // -1 .. 1
    float steer = 0;    // -1 .. 1
    float brake = 0;    // 0 .. 1

    // The player drives this vehicle when `playerControlled` is set and, if
    // `controlPanel` is set, while that object is active in the hierarchy (the panel
    // the game's Vehicle shows while the vehicle is in use).
    bool playerControlled = true;
    Ref<SceneObject> controlPanel;
    std::vector<Ref<SceneObject>> wheels; // visuals, see above
    // Run on every lights toggle (the L key, ToggleLights), after lightsToggled.
    HandlerList onLightsToggle;
    // Tilt steering: when this names a preference that holds 1 as the vehicle is activated
    // (the main menu's steering choice) and the device has an accelerometer, the device's
    // roll steers too (tilting it clockwise, its right edge down, steers right), with a
    // dead zone of kTiltDeadZone degrees and full lock at kTiltFullLock. Empty: never.
    std::string tiltSteeringKey;
    static constexpr float kTiltDeadZone = 4;  // degrees
    static constexpr float kTiltFullLock = 30; // degrees
    // The steering a reading gives, -1 .. 1 (0 inside the dead zone).
    static float tiltSteer(const Vec3& accelerometer);

    // Written after each physics step: the speed along the vehicle's forward axis in
    // km/h (negative backing up) and how many wheels touch the ground.
    float currentSpeed = 0;
    int wheelsOnGround = 0;

    VehicleController();
    ~VehicleController() override;

    bool takesPlayerInput() const;
    // What the vehicle drives with now: the code inputs plus the player's, clamped.
    DriveInputs driveInputs() const;
    DriveLimits driveLimits() const;
    Event<>& lightsToggled() { return lightsToggled_; }

    void ThrottleDown() { press(Pedal::Ahead); }
    void ThrottleUp() { release(Pedal::Ahead); }
    void ReverseDown() { press(Pedal::Back); }
    void ReverseUp() { release(Pedal::Back); }
    void SteerLeftDown() { press(Pedal::Left); }
    void SteerLeftUp() { release(Pedal::Left); }
    void SteerRightDown() { press(Pedal::Right); }
    void SteerRightUp() { release(Pedal::Right); }
    void BrakeDown() { press(Pedal::Brake); }
    void BrakeUp() { release(Pedal::Brake); }
    void ToggleLights();

    void onActivate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDeactivate() override;
    void onDestroy() override;

    static void describe(Fields<VehicleController>& f);

private:
    bool tiltChosen_ = false; // read from tiltSteeringKey when activated
    enum class Pedal { Ahead, Back, Left, Right, Brake, Count };
    struct PanelPedal {
        bool held = false;
        double since = 0;                  // real time of the Down call
        std::optional<std::int64_t> touch; // the touch that pressed it; none: the mouse
    };

    void press(Pedal p);
    void release(Pedal p);
    bool panelHeld(Pedal p) const;
    bool pointerHeld(const PanelPedal& p) const;
    void expirePedals();
    DriveInputs playerInputs() const;
    void placeWheels();

    std::array<PanelPedal, size_t(Pedal::Count)> panel_{};
    Event<> lightsToggled_;
    std::unique_ptr<BulletVehicle> vehicle_;
};

} // namespace sc
