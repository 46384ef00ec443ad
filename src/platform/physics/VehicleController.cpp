/*
 * Merges code, keyboard, pad, panel and tilt input into one clamped set of drive inputs, and owns
 * the BulletVehicle from activation until deactivation or destruction. Panel calls only record
 * pedal state in panel_; playerInputs() reads it whenever the inputs are asked for. Each frame
 * toggles the lights on the L key, drops expired pedals and moves the wheel visuals to the poses
 * the vehicle reports.
 */
#include "platform/physics/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletVehicle.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"

namespace sc {

namespace {

// Readings up to these sizes are ignored, so a stick or trigger that does not rest at exactly 0
// does not move the vehicle.
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.05f;
constexpr float kLightestChassis = 100; // kilograms

// std::clamp would let NaN through, so any non-finite value, infinity included, becomes 0: no
// input rather than full input.
float clampTo(float v, float lo) { return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f; }

} // namespace

void VehicleController::describe(Fields<VehicleController>& f) {
    f.field("frontWheel", &VehicleController::frontWheel)
        .field("rearWheel", &VehicleController::rearWheel)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("maxSuspensionTravel", &VehicleController::maxSuspensionTravel)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("dampingCompression", &VehicleController::dampingCompression)
        .field("dampingRelaxation", &VehicleController::dampingRelaxation)
        .field("frictionSlip", &VehicleController::frictionSlip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("allWheelDrive", &VehicleController::allWheelDrive)
        .field("engineForce", &VehicleController::engineForce)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("reverseTopSpeed", &VehicleController::reverseTopSpeed)
        .field("steerRate", &VehicleController::steerRate)
        .field("throttle", &VehicleController::throttle)
        .field("steer", &VehicleController::steer)
        .field("brake", &VehicleController::brake)
        .field("playerControlled", &VehicleController::playerControlled)
        .field("controlPanel", &VehicleController::controlPanel)
        .field("wheels", &VehicleController::wheels)
        .field("onLightsToggle", &VehicleController::onLightsToggle)
        .field("tiltSteeringKey", &VehicleController::tiltSteeringKey)
        .field("currentSpeed", &VehicleController::currentSpeed)
        .field("wheelsOnGround", &VehicleController::wheelsOnGround)
        .method("ThrottleDown", &VehicleController::ThrottleDown)
        .method("ThrottleUp", &VehicleController::ThrottleUp)
        .method("ReverseDown", &VehicleController::ReverseDown)
        .method("ReverseUp", &VehicleController::ReverseUp)
        .method("SteerLeftDown", &VehicleController::SteerLeftDown)
        .method("SteerLeftUp", &VehicleController::SteerLeftUp)
        .method("SteerRightDown", &VehicleController::SteerRightDown)
        .method("SteerRightUp", &VehicleController::SteerRightUp)
        .method("BrakeDown", &VehicleController::BrakeDown)
        .method("BrakeUp", &VehicleController::BrakeUp)
        .method("ToggleLights", &VehicleController::ToggleLights);
}

template <> void registerType<VehicleController>() { addType<VehicleController>("VehicleController"); }

// Defined here, where BulletVehicle is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
VehicleController::VehicleController() = default;
// A vehicle still in the world (a run torn down without its hooks) leaves it here;
// the physics service outlives every component.
VehicleController::~VehicleController() = default;

// A hidden panel shuts out keys, pad and tilt as well as its own buttons. With no panel object to
// ask, only playerControlled and the component's own state decide.
bool VehicleController::takesPlayerInput() const {
    if (!playerControlled || !isActiveAndEnabled()) return false;
    if (const SceneObject* panel = controlPanel.get()) return panel->activeInHierarchy();
    return true;
}

DriveLimits VehicleController::driveLimits() const {
    return {.engineForce = engineForce,
            .brakeForce = brakeForce,
            .maxSteerAngle = maxSteerAngle,
            .topSpeed = topSpeed,
            .reverseTopSpeed = reverseTopSpeed,
            .steerRate = steerRate};
}

// Throttle and steer add up, so a code throttle of 0.5 with W held makes 1.5 and is clamped to 1,
// while S held gives -0.5. Brake takes the stronger of the two, so the player cannot weaken a
// brake set by code.
DriveInputs VehicleController::driveInputs() const {
    DriveInputs in{.throttle = throttle, .steer = steer, .brake = brake};
    if (takesPlayerInput()) {
        const DriveInputs p = playerInputs();
        in.throttle += p.throttle;
        in.steer += p.steer;
        in.brake = std::max(in.brake, p.brake);
    }
    return {
        .throttle = clampTo(in.throttle, -1), .steer = clampTo(in.steer, -1), .brake = clampTo(in.brake, 0)};
}

// A key and the panel pedal for the same direction count once, and opposite directions cancel. Pad
// and tilt are added on top, so a sum can pass 1 here; driveInputs() does the clamping.
DriveInputs VehicleController::playerInputs() const {
    const Input& keys = run().input();
    DriveInputs p;
    if (keys.key(Key::Up) || keys.key(Key::W) || panelHeld(Pedal::Ahead)) p.throttle += 1;
    if (keys.key(Key::Down) || keys.key(Key::S) || panelHeld(Pedal::Back)) p.throttle -= 1;
    if (keys.key(Key::Left) || keys.key(Key::A) || panelHeld(Pedal::Left)) p.steer -= 1;
    if (keys.key(Key::Right) || keys.key(Key::D) || panelHeld(Pedal::Right)) p.steer += 1;
    if (keys.key(Key::Space) || panelHeld(Pedal::Brake)) p.brake = 1;
    // Beyond the dead zone the raw reading is used without rescaling: 0.2 steers by 0.2.
    if (std::abs(keys.padLeftX) > kStickDeadZone) p.steer += keys.padLeftX;
    if (keys.padRightTrigger > kTriggerDeadZone) p.throttle += keys.padRightTrigger;
    if (keys.padLeftTrigger > kTriggerDeadZone) p.throttle -= keys.padLeftTrigger;
    if (tiltChosen_ && keys.accelerometer) p.steer += tiltSteer(*keys.accelerometer);
    return p;
}

float VehicleController::tiltSteer(const Vec3& a) {
    // With no x or y component there is no roll to measure.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || (a.x == 0 && a.y == 0)) return 0;
    // The roll about the axis out of the screen: 0 held upright, positive turned clockwise.
    const float roll = std::atan2(-a.x, a.y) * 57.2957795f;
    // Measured from the edge of the dead zone, so steering grows from 0 instead of jumping: a roll
    // of 17 degrees gives (17 - 4) / (30 - 4) = 0.5, and -17 gives -0.5.
    const float beyond = std::abs(roll) - kTiltDeadZone;
    if (beyond <= 0) return 0;
    return std::copysign(std::min(beyond / (kTiltFullLock - kTiltDeadZone), 1.0f), roll);
}

// ---- the on-screen panel ----

void VehicleController::press(Pedal p) {
    // A second Down call replaces both time and pointer, so the tap period starts again.
    panel_[size_t(p)] = {
        .held = true, .since = run().time().realtimeSinceStartup, .touch = run().input().touchInAction};
}

// Ends the push at once, even within kPanelTap; that minimum only matters while no Up call has
// come.
void VehicleController::release(Pedal p) { panel_[size_t(p)].held = false; }

bool VehicleController::panelHeld(Pedal p) const {
    const PanelPedal& pedal = panel_[size_t(p)];
    if (!pedal.held) return false;
    // A click at 10.0 s whose pointer lifts at 10.1 s still counts as held until 10.3 s.
    return pointerHeld(pedal) || run().time().realtimeSinceStartup - pedal.since < kPanelTap;
}

bool VehicleController::pointerHeld(const PanelPedal& p) const {
    const Input& in = run().input();
    return p.touch ? in.touchHeld(*p.touch) : in.mouseHeld;
}

void VehicleController::ToggleLights() {
    lightsToggled_.raise();
    onLightsToggle.invoke(this, "onLightsToggle");
}

// ---- moments ----

void VehicleController::onActivate() {
    // Read once per activation, so a preference changed later takes effect only when the component
    // is activated again.
    tiltChosen_ =
        !tiltSteeringKey.empty() && run().hasPreferences() && run().prefs().getInt(tiltSteeringKey, 0) == 1;
    if (!vehicle_)
        vehicle_ =
            std::make_unique<BulletVehicle>(PhysicsService::of(run()).world(), Ref<VehicleController>(this));
}

// Only warns and changes nothing. A Rigidbody left at its default mass of 1 kg gets the second
// warning.
void VehicleController::onFirstFrame() {
    const Rigidbody* rb = object().getComponent<Rigidbody>();
    if (!rb)
        run().log().warning("VehicleController on " + object().name() +
                            ": no Rigidbody on its object, it cannot drive");
    else if (rb->mass() < kLightestChassis)
        run().log().warning(
            "VehicleController on " + object().name() + ": the chassis weighs " +
            std::to_string(int(rb->mass())) +
            " kg; engineForce and brakeForce are newtons sized for a vehicle of about 1500 kg");
}

void VehicleController::onFrame() {
    if (takesPlayerInput() && run().input().keyDown(Key::L)) ToggleLights();
    expirePedals();
    placeWheels();
}

// A pedal whose pointer has gone up (and whose tap is over) is let go for good, so a
// later press elsewhere on the panel does not bring back a pedal that missed its Up.
void VehicleController::expirePedals() {
    const double now = run().time().realtimeSinceStartup;
    for (PanelPedal& p : panel_)
        if (p.held && !pointerHeld(p) && now - p.since >= kPanelTap) p.held = false;
}

// Entries beyond kWheels are ignored and a shorter list is fine. An empty reference is skipped but
// keeps its index, so later visuals still match their wheels; a wheel without a pose leaves its
// visual where it was.
void VehicleController::placeWheels() {
    if (!vehicle_) return;
    const size_t n = std::min(wheels.size(), size_t(BulletVehicle::kWheels));
    for (size_t i = 0; i < n; ++i) {
        SceneObject* w = wheels[i].get();
        if (!w) continue;
        if (const auto pose = vehicle_->wheelPose(int(i))) {
            w->setPosition(pose->position);
            w->setRotation(pose->rotation);
        }
    }
}

void VehicleController::onDeactivate() {
    // Clearing the pedals keeps one held now from pushing after the next activation. The readouts
    // go to 0 because no step updates them without a vehicle; throttle, steer and brake keep the
    // values code gave them.
    vehicle_.reset();
    panel_ = {};
    currentSpeed = 0;
    wheelsOnGround = 0;
}

// Does nothing if onDeactivate() has already released the vehicle.
void VehicleController::onDestroy() { vehicle_.reset(); }

} // namespace sc
