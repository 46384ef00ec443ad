#pragma once
// Drives a planned manoeuvre (ManoeuvrePlanner): its runs ahead and backing up one
// after another, stopping at each change of direction before the next run. The
// wheel by pure pursuit about the rear axle (the point the plan is made for), in
// reverse as well (backing up, the rear follows the circle the wheel angle gives);
// the pedals by a speed plan: cruise, slower where the way bends, brake in time to
// stand at each change of direction, and arrive at the end at `endKmh`.
//
// It tells the caller when to plan again: the vehicle is off the way (`Lost`), or
// pushes and does not move (`Stuck`). Units: metres, km/h, game seconds.
#include <vector>

#include "app/autopilot/ManoeuvrePlanner.h"
#include "app/autopilot/SteeringController.h"
#include "platform/physics/VehicleDrive.h"

namespace sc {

struct FollowerSettings {
    float wheelbase = 3.9f;
    float maxSteerDeg = 35;
    float cruiseKmh = 30;
    float reverseKmh = 15;
    float bendKmh = 20;      // where the way turns at near full lock
    float endKmh = 8;        // at the end of the last run
    float decel = 3.0f;      // m/s^2 the speed plan counts on
    float lostAt = 2.0f;     // metres off the way
    float stuckAfter = 1.2f; // seconds pushing without moving
};

class ManoeuvreFollower {
public:
    enum class Status { Idle, Driving, Done, Lost, Stuck };

    explicit ManoeuvreFollower(TruckShape shape = {}, FollowerSettings settings = {})
        : shape_(shape), settings_(settings) {}

    const FollowerSettings& settings() const { return settings_; }
    void setEndKmh(float kmh) { settings_.endKmh = kmh; }
    void start(const std::vector<PlanStep>& steps);
    void stop();

    // `pose`: the vehicle's centre, as DrivenVehicle gives it.
    DriveInputs update(const VehiclePose& pose, float dt);

    Status status() const { return status_; }
    bool onLastRun() const { return !runs_.empty() && run_ + 1 == runs_.size(); }
    bool backingUp() const { return !runs_.empty() && runs_[run_].reverse; }
    // Metres left to the end of the last run, and off the way, after the last update.
    float remaining() const { return remaining_; }
    float offWay() const { return offWay_; }
    int runs() const { return int(runs_.size()); }

private:
    struct Run {
        std::vector<PlanPose> poses; // the first is where the run starts
        std::vector<float> at;       // metres along the run at each pose
        bool reverse = false;
    };

    void track(Vec3 rear);
    PlanPose ahead(float metres) const;
    float bendAhead(float metres) const;

    TruckShape shape_;
    FollowerSettings settings_;
    std::vector<Run> runs_;
    size_t run_ = 0;
    size_t index_ = 0; // the pose of the run nearest the rear axle
    float along_ = 0;  // metres along the run
    float remaining_ = 0;
    float offWay_ = 0;
    float stuckTime_ = 0;
    Status status_ = Status::Idle;
};

} // namespace sc
