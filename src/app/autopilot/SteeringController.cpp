/*
 * Turns a path and the vehicle's pose into pedal and wheel inputs, once per update. The position
 * on the path is found first, because the look-ahead point and the speed plan both read the
 * segment and distances it stores. The angle to the look-ahead point then chooses between
 * following and the two reversing manoeuvres, and the chosen mode sets the inputs. An empty path
 * is answered with full brake before any of this, so the private helpers can count on at least one
 * corner.
 */
#include "app/autopilot/SteeringController.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

constexpr float kDeg = 57.29578f;
constexpr float kKmh = 3.6f; // km/h per m/s

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

float turnBetween(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 u = flat(b - a), w = flat(c - b);
    float lu = u.length(), lw = w.length();
    // Corners within a millimetre of each other give no direction; they count as straight on,
    // which also keeps the division below from zero.
    if (lu < 1e-3f || lw < 1e-3f) return 0;
    // Rounding can carry the cosine slightly past 1, where acos gives NaN.
    float cosine = std::clamp(u.dot(w) / (lu * lw), -1.0f, 1.0f);
    return std::acos(cosine) * kDeg;
}

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

} // namespace

float SteeringController::pursuitSteer(float localX, float localZ, float wheelbase, float maxSteerDeg) {
    // Beyond a ratio of 4, about 76 degrees off the nose, the wheel goes to full lock. A point
    // straight behind has no side, so right is taken.
    if (localZ <= 0 || std::fabs(localX) > localZ * 4) return localX == 0 ? 1.0f : sign(localX);
    const float squared = localX * localX + localZ * localZ;
    if (squared < 1e-4f) return 0;
    // The circle that leaves along the heading and passes through the point has curvature 2x / d².
    // For a point 1 m right and 3 m ahead that is 2 / 10 = 0.2; with a 2.9 m wheelbase the wheel
    // angle is atan(0.58), about 30 degrees, or 0.86 of a 35 degree lock.
    const float curvature = 2 * localX / squared;
    const float wheel = std::atan(curvature * wheelbase) * kDeg;
    return std::clamp(wheel / maxSteerDeg, -1.0f, 1.0f);
}

// Falls linearly from cruise at 10 degrees to the corner speed at 90, then on in proportion to 90
// / turn, down to 0.6 of it. With 45 and 16 km/h: 50 degrees gives 30.5, 120 gives 12, and 150 or
// more gives 9.6.
float SteeringController::cornerSpeed(float turnDeg, float cruiseKmh, float cornerKmh) {
    if (turnDeg <= 10) return cruiseKmh;
    if (turnDeg >= 90) return std::min(cruiseKmh, cornerKmh * std::max(0.6f, 90 / turnDeg));
    const float t = (turnDeg - 10) / 80;
    return std::min(cruiseKmh, cruiseKmh + (cornerKmh - cruiseKmh) * t);
}

void SteeringController::setPath(std::vector<Vec3> corners, bool stopAtEnd) {
    path_ = std::move(corners);
    stopAtEnd_ = stopAtEnd;
    segment_ = 0;
    along_ = 0;
    arrived_ = false;
    mode_ = Mode::Follow;
    modeTime_ = stuckTime_ = 0;
    backOffs_ = 0;
}

// Progress restarts at the first corner, but mode_, its timers and backOffs_ stay, so frequent
// refinement can't cut a manoeuvre short or hide that the vehicle is stuck.
void SteeringController::refinePath(std::vector<Vec3> corners) {
    path_ = std::move(corners);
    segment_ = 0;
    along_ = 0;
    arrived_ = false;
}

void SteeringController::clear() { setPath({}); }

void SteeringController::track(Vec3 position) {
    const Vec3 p = flat(position);
    if (path_.size() == 1) {
        segment_ = 0;
        along_ = 0;
        remaining_ = offPath_ = Vec3::distance(p, flat(path_[0]));
        return;
    }
    float best = 1e30f;
    size_t bestSegment = segment_;
    float bestAlong = along_;
    // The search runs from the current segment to three beyond it: progress never slips back a
    // segment, and a path that passes near itself can't pull the vehicle far ahead. The
    // subtraction needs two corners, which the return above ensures.
    const size_t last = std::min(path_.size() - 2, segment_ + 3);
    for (size_t i = segment_; i <= last; ++i) {
        const Vec3 a = flat(path_[i]), b = flat(path_[i + 1]);
        const Vec3 ab = b - a;
        const float len = ab.length();
        const float t = len < 1e-4f ? 0 : std::clamp((p - a).dot(ab) / (len * len), 0.0f, 1.0f);
        const float d = Vec3::distance(p, a + ab * t);
        // A later segment must be a centimetre nearer to win, so at a shared corner the earlier
        // one is kept.
        if (d < best - 0.01f) {
            best = d;
            bestSegment = i;
            bestAlong = t * len;
        }
    }
    segment_ = bestSegment;
    along_ = bestAlong;
    offPath_ = best;
    remaining_ = Vec3::distance(flat(path_[segment_]), flat(path_[segment_ + 1])) - along_;
    for (size_t i = segment_ + 1; i + 1 < path_.size(); ++i)
        remaining_ += Vec3::distance(flat(path_[i]), flat(path_[i + 1]));
}

Vec3 SteeringController::lookAhead(float distance) const {
    if (path_.size() == 1) return flat(path_[0]);
    // Counting from the segment's start lets the loop subtract whole segment lengths.
    float left = distance + along_;
    for (size_t i = segment_; i + 1 < path_.size(); ++i) {
        const Vec3 a = flat(path_[i]), b = flat(path_[i + 1]);
        const float len = Vec3::distance(a, b);
        if (left <= len || i + 2 == path_.size()) {
            if (len < 1e-4f) return b;
            // Past the end: on along the last segment, unless the path stops there.
            const float t = stopAtEnd_ ? std::min(left, len) : left;
            return a + (b - a) * (t / len);
        }
        left -= len;
    }
    return flat(path_.back());
}

float SteeringController::plannedSpeed() const {
    const float a = limits_.decel;
    float allowed = limits_.cruiseKmh / kKmh; // m/s
    // Corners ahead: slow enough to make each of them, braking at `decel` from here.
    float ahead =
        Vec3::distance(flat(path_[segment_]), flat(path_[std::min(segment_ + 1, path_.size() - 1)])) - along_;
    for (size_t k = segment_ + 1; k + 1 < path_.size(); ++k) {
        const float v = cornerSpeed(turnBetween(path_[k - 1], path_[k], path_[k + 1]), limits_.cruiseKmh,
                                    limits_.cornerKmh) /
                        kKmh;
        // From v² + 2as: a 16 km/h corner (4.44 m/s) 10 m ahead at 3.5 m/s² allows about 9.5 m/s,
        // or 34 km/h, now.
        allowed = std::min(allowed, std::sqrt(v * v + 2 * a * std::max(0.0f, ahead)));
        ahead += Vec3::distance(flat(path_[k]), flat(path_[k + 1]));
        if (ahead > 80) break;
    }
    // Aiming half an arrival radius short of the end still leaves some speed at the radius itself,
    // about 6.7 km/h with the default limits, so the vehicle doesn't stop before it counts as
    // arrived.
    if (stopAtEnd_)
        allowed =
            std::min(allowed, std::sqrt(2 * a * std::max(0.0f, remaining_ - 0.5f * limits_.arriveRadius)));
    return allowed * kKmh;
}

DriveInputs SteeringController::pedals(float targetKmh, float speedKmh) const {
    DriveInputs in;
    if (targetKmh < 0.5f) {
        in.brake = 1;
        return in;
    }
    const float err = targetKmh - speedKmh;
    // From 1 to 3 km/h too fast neither pedal is pressed, which keeps throttle and brake from
    // alternating. At 6 over, the brake is 0.4.
    if (err < -3)
        in.brake = std::clamp(-err / 15, 0.15f, 1.0f);
    else
        in.throttle = std::clamp(0.1f + err / 10, 0.0f, 1.0f);
    return in;
}

DriveInputs SteeringController::update(const VehiclePose& pose, float dt) {
    DriveInputs in;
    if (path_.empty()) {
        in.brake = 1;
        return in;
    }
    track(pose.position);
    const float v = pose.speedKmh;
    if (stopAtEnd_ && remaining_ < limits_.arriveRadius) {
        arrived_ = true;
        mode_ = Mode::Follow;
        in.brake = 1;
        return in;
    }
    arrived_ = false;

    const float vms = std::fabs(v) / kKmh;
    float reach = std::clamp(2.5f + 0.35f * vms, 3.0f, 10.0f);
    if (stopAtEnd_) reach = std::min(reach, std::max(remaining_, 0.5f));
    const Vec3 target = lookAhead(reach);
    const Vec3 fwd = flat(pose.forward).normalized();
    const Vec3 right{fwd.z, 0, -fwd.x};
    const Vec3 d = target - flat(pose.position);
    const float lx = d.dot(right), lz = d.dot(fwd);
    const float alpha = std::atan2(lx, lz) * kDeg;

    modeTime_ += dt;
    switch (mode_) {
    case Mode::Follow:
        // Entered beyond 110 degrees but left below 45, so the mode doesn't flicker around one
        // angle.
        if (std::fabs(alpha) > 110 && std::fabs(v) < 10 && remaining_ > 6) {
            mode_ = Mode::BackRound;
            modeTime_ = 0;
        } else if (stuckTime_ > 1.5f) {
            mode_ = Mode::BackOff;
            modeTime_ = stuckTime_ = 0;
            ++backOffs_;
        }
        break;
    case Mode::BackRound:
        if (std::fabs(alpha) < 45 || modeTime_ > 6) mode_ = Mode::Follow;
        break;
    case Mode::BackOff:
        if (modeTime_ > 1.4f) mode_ = Mode::Follow;
        break;
    }

    switch (mode_) {
    case Mode::BackRound:
        // Backing up, the wheel turned toward a side swings the tail that way.
        if (remaining_ < limits_.reverseReach)
            in.steer = pursuitSteer(lx, -lz, limits_.wheelbase, limits_.maxSteerDeg);
        else
            in.steer = -sign(alpha);
        in.throttle = v < -9 ? 0.0f : -0.6f;
        if (stopAtEnd_ && remaining_ < 2 * limits_.arriveRadius && v < -3)
            in = {.throttle = 0, .steer = in.steer, .brake = 1};
        stuckTime_ = 0;
        break;
    case Mode::BackOff:
        // In reverse, the opposite lock keeps turning the nose toward the side Follow was steering
        // for.
        in.steer = -lastSteer_;
        in.throttle = v < -9 ? 0.0f : -0.7f;
        break;
    case Mode::Follow: {
        in.steer = pursuitSteer(lx, lz, limits_.wheelbase, limits_.maxSteerDeg);
        // An arc to a point alpha off the nose turns the heading by twice alpha, so the aim is
        // priced as a corner of that size: 30 degrees off counts as a 60 degree corner.
        const float wanted =
            std::min(plannedSpeed(), cornerSpeed(2 * std::fabs(alpha), limits_.cruiseKmh, limits_.cornerKmh));
        // The 4 km/h floor stays above the full-brake case in pedals(), so the vehicle creeps on
        // until the arrival test brakes it.
        const DriveInputs p = pedals(std::max(wanted, 4.0f), v);
        in.throttle = p.throttle;
        in.brake = p.brake;
        lastSteer_ = in.steer;
        // Pushing and not moving: something is in the way.
        if (in.throttle > 0.25f && std::fabs(v) < 1.5f)
            stuckTime_ += dt;
        else
            stuckTime_ = 0;
        break;
    }
    }
    return in;
}

} // namespace sc
