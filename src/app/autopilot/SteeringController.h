#pragma once
// Drives a vehicle along a path of corners by setting its pedal and wheel inputs, as
// a player's hands would: pure pursuit for the wheel (aim at a point a little ahead
// on the path, more ahead at speed), a speed plan for the pedals (cruise on the
// straights, slow for the corners, brake in time to stop at the end), and two
// manoeuvres a driver uses: backing round when the path starts behind the vehicle,
// and backing off when the vehicle is pushing against something and not moving.
// Backing round: a path that goes on behind the vehicle is backed along (pure
// pursuit in reverse) when its end is near (`reverseReach`), else the vehicle backs up on
// full lock until it faces the path.
//
// Everything is on the ground plane (x, z); heights are ignored. Units: metres,
// km/h for speeds, scaled (game) seconds for `dt`, so nothing counts while time
// stands still. Steer +1 is toward the vehicle's right (+x), as VehicleController's.
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/VehicleDrive.h"

namespace sc {

struct SteeringLimits {
    float wheelbase = 2.9f;    // metres between the axles
    float maxSteerDeg = 35;    // the vehicle's full lock
    float cruiseKmh = 45;      // on straights
    float cornerKmh = 16;      // through a right-angle corner
    float decel = 3.5f;        // m/s^2: the braking the speed plan counts on
    float arriveRadius = 1.0f; // metres from the end: stopped there
    // An end of the path behind, closer than this along it, is backed up to; a farther
    // one is turned to, backing round.
    float reverseReach = 8;
};

struct VehiclePose {
    Vec3 position;
    Vec3 forward;       // unit, the vehicle's +z
    float speedKmh = 0; // along forward; negative backing up
};

class SteeringController {
public:
    explicit SteeringController(SteeringLimits limits = {}) : limits_(limits) {}

    const SteeringLimits& limits() const { return limits_; }
    void setCruise(float kmh) { limits_.cruiseKmh = kmh; }
    // A new path (at least one corner; the first is usually the vehicle's own place).
    // stopAtEnd: plan to stand still at the last corner; else keep the cruise there.
    void setPath(std::vector<Vec3> corners, bool stopAtEnd = true);
    // The same way on, refined (a moving target): keeps a manoeuvre under way and
    // the count of back-offs.
    void refinePath(std::vector<Vec3> corners);
    void clear();
    bool hasPath() const { return !path_.empty(); }
    const std::vector<Vec3>& path() const { return path_; }

    DriveInputs update(const VehiclePose& pose, float dt);

    // After the last update: the distance left along the path, the vehicle's distance
    // from the path, whether it reached the end (stopAtEnd paths) and whether a
    // manoeuvre (backing round or backing off) is under way.
    float remaining() const { return remaining_; }
    float offPath() const { return offPath_; }
    bool arrived() const { return arrived_; }
    bool manoeuvring() const { return mode_ != Mode::Follow; }
    // How many times it backed off after being stuck, since the last setPath.
    int backOffs() const { return backOffs_; }

    // The wheel input that points the vehicle at `local` (a point in its own frame:
    // x right, z ahead) by pure pursuit; full lock for points beside or behind.
    static float pursuitSteer(float localX, float localZ, float wheelbase, float maxSteerDeg);
    // Speed (km/h) through a corner that turns the path by `turnDeg`.
    static float cornerSpeed(float turnDeg, float cruiseKmh, float cornerKmh);

private:
    enum class Mode { Follow, BackRound, BackOff };

    void track(Vec3 position);
    Vec3 lookAhead(float distance) const;
    float plannedSpeed() const;
    DriveInputs pedals(float targetKmh, float speedKmh) const;

    SteeringLimits limits_;
    std::vector<Vec3> path_;
    bool stopAtEnd_ = true;
    size_t segment_ = 0; // the path segment the vehicle is on
    float along_ = 0;    // metres along that segment
    float remaining_ = 0;
    float offPath_ = 0;
    bool arrived_ = false;
    Mode mode_ = Mode::Follow;
    float modeTime_ = 0; // seconds in the current manoeuvre
    float stuckTime_ = 0;
    float lastSteer_ = 0;
    int backOffs_ = 0;
};

} // namespace sc
