/*
 * Turns planned steps into wheel and pedal inputs. start cuts the steps into runs of one
 * direction, with the distance along the run at each pose; update then projects the rear axle onto
 * the current run, moves on to the next run when the vehicle stands at its end, steers at a point
 * ahead and sets the pedals from a wanted speed. run_, index_ and along_ hold the progress, which
 * the helpers read, so track has to run before them. Once the status is no longer Driving, further
 * updates just brake until a new start.
 */
#include "app/autopilot/ManoeuvreFollower.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

constexpr float kKmh = 3.6f; // km/h per m/s
constexpr float kPi = 3.14159265f;
constexpr size_t kSearch = 12; // poses ahead of the last nearest one searched

float wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

} // namespace

void ManoeuvreFollower::start(const std::vector<PlanStep>& steps) {
    runs_.clear();
    run_ = index_ = 0;
    along_ = remaining_ = offWay_ = stuckTime_ = 0;
    status_ = Status::Idle;
    if (steps.size() < 2) return;
    // A step's flag says how its pose is reached, so the first run takes its direction from
    // steps[1].
    Run current{.poses = {steps[0].pose}, .at = {0}, .reverse = steps[1].reverse};
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].reverse != current.reverse) {
            // A change of direction: the next run starts where this one ends.
            const PlanPose cusp = current.poses.back();
            runs_.push_back(std::move(current));
            current = Run{.poses = {cusp}, .at = {0}, .reverse = steps[i].reverse};
        }
        const float step = Vec3::distance(current.poses.back().position(), steps[i].pose.position());
        // Dropping poses less than 1 mm apart leaves no stretch of zero length to divide by.
        if (step < 1e-3f) continue;
        current.at.push_back(current.at.back() + step);
        current.poses.push_back(steps[i].pose);
    }
    runs_.push_back(std::move(current));
    // track computes poses.size() - 2 on an unsigned size, so a run needs at least two poses.
    std::erase_if(runs_, [](const Run& r) { return r.poses.size() < 2; });
    for (const Run& r : runs_) remaining_ += r.at.back();
    if (!runs_.empty()) status_ = Status::Driving;
}

void ManoeuvreFollower::stop() {
    runs_.clear();
    status_ = Status::Idle;
}

void ManoeuvreFollower::track(Vec3 rear) {
    const Run& r = runs_[run_];
    float best = 1e30f;
    size_t bestIndex = index_;
    float bestAlong = along_;
    // The search starts at the current stretch and looks at most 12 further, so index_ does not go
    // back within a run, and a way that passes close to itself cannot pull the progress to a
    // distant part.
    const size_t last = std::min(r.poses.size() - 2, index_ + kSearch);
    for (size_t i = index_; i <= last; ++i) {
        const Vec3 a = r.poses[i].position(), b = r.poses[i + 1].position();
        const Vec3 ab = b - a;
        const float len2 = std::max(ab.sqrLength(), 1e-6f);
        const float t = std::clamp((rear - a).dot(ab) / len2, 0.0f, 1.0f);
        const float d = Vec3::distance(rear, a + ab * t);
        if (d < best - 1e-3f) {
            best = d;
            bestIndex = i;
            // With poses at 4.0 m and 4.5 m and t = 0.4, the vehicle is 4.2 m along the run.
            bestAlong = r.at[i] + t * (r.at[i + 1] - r.at[i]);
        }
    }
    index_ = bestIndex;
    along_ = bestAlong;
    offWay_ = best;
    remaining_ = r.at.back() - along_;
    for (size_t k = run_ + 1; k < runs_.size(); ++k) remaining_ += runs_[k].at.back();
}

PlanPose ManoeuvreFollower::ahead(float metres) const {
    const Run& r = runs_[run_];
    const float want = along_ + metres;
    if (want >= r.at.back()) {
        // Past the end: on along the way the run was going.
        const PlanPose& end = r.poses.back();
        // Backing up moves against the heading, so 1.5 m beyond the end becomes -1.5. Extending
        // the way keeps the steering target at its distance as the end comes near.
        const float over = (want - r.at.back()) * (r.reverse ? -1.0f : 1.0f);
        return ManoeuvrePlanner::advance(end, 0, over);
    }
    size_t i = index_;
    while (i + 2 < r.poses.size() && r.at[i + 1] < want) ++i;
    const float span = std::max(r.at[i + 1] - r.at[i], 1e-4f);
    const float t = std::clamp((want - r.at[i]) / span, 0.0f, 1.0f);
    const Vec3 p = Vec3::lerp(r.poses[i].position(), r.poses[i + 1].position(), t);
    return {p.x, p.z, r.poses[i].heading};
}

float ManoeuvreFollower::bendAhead(float metres) const {
    const Run& r = runs_[run_];
    float most = 0;
    for (size_t i = index_; i + 1 < r.poses.size() && r.at[i] < along_ + metres; ++i) {
        const float len = std::max(r.at[i + 1] - r.at[i], 1e-3f);
        // wrap keeps a turn across the ±pi seam small: from 3.1 to -3.1 is about 0.08 radians, not
        // 6.2.
        most = std::max(most, std::fabs(wrap(r.poses[i + 1].heading - r.poses[i].heading)) / len);
    }
    return most; // radians per metre
}

DriveInputs ManoeuvreFollower::update(const VehiclePose& pose, float dt) {
    DriveInputs in;
    if (status_ != Status::Driving) {
        in.brake = 1;
        return in;
    }
    const PlanPose rear = shape_.rearOf(pose.position, pose.forward);
    const Vec3 rearAt = rear.position();
    const float v = pose.speedKmh;
    track(rearAt);
    // Still rolling the other way (braking for this run): the overshoot is not straying.
    const bool against = v * (runs_[run_].reverse ? -1.0f : 1.0f) < -1.0f;
    if (offWay_ > settings_.lostAt && !against) {
        status_ = Status::Lost;
        in.brake = 1;
        return in;
    }
    const Run* r = &runs_[run_];
    // Near the end of a run and beyond it, seen along the way it was going.
    auto passed = [&](const Run& run) {
        const PlanPose& end = run.poses.back();
        if (Vec3::distance(rearAt, end.position()) > 1.5f) return false;
        const Vec3 motion = end.forward() * (run.reverse ? -1.0f : 1.0f);
        // Measured along the motion, so a vehicle beside the end pose also counts as past it, from
        // 0.1 m before the end onward.
        return (rearAt - end.position()).dot(motion) > -0.1f;
    };
    float left = r->at.back() - along_;
    if (!onLastRun() && (left < 0.4f || passed(*r))) {
        // A change of direction: stand first.
        if (std::fabs(v) > 1.0f) {
            in.brake = 1;
            return in;
        }
        ++run_;
        // The progress restarts with the new run, and track must run again before `left` is read
        // from it.
        index_ = 0;
        along_ = 0;
        stuckTime_ = 0;
        track(rearAt);
        r = &runs_[run_];
        left = r->at.back() - along_;
    }
    // This update still returns driving inputs, so the vehicle arrives rolling; the braking starts
    // with the next one.
    if (onLastRun() && (left < 0.2f || passed(*r))) status_ = Status::Done;

    const float s = r->reverse ? -1.0f : 1.0f;
    const float vms = std::fabs(v) / kKmh;
    // Going ahead, the reach grows from 2.5 m at a stand to 5 m at 10 m/s.
    const float reach = r->reverse ? 2.5f : std::clamp(2.5f + 0.25f * vms, 2.5f, 5.0f);
    const PlanPose target = ahead(reach);
    const Vec3 fwd = rear.forward();
    const Vec3 right{fwd.z, 0, -fwd.x};
    const Vec3 d = target.position() - rearAt;
    const float lx = d.dot(right), lz = d.dot(fwd);
    // Backing up, the target lies behind and lz is negative; flipping it gives the distance in the
    // direction of travel, while the side offset keeps its sign.
    in.steer = SteeringController::pursuitSteer(lx, r->reverse ? -lz : lz, settings_.wheelbase,
                                                settings_.maxSteerDeg);

    float wanted = r->reverse ? settings_.reverseKmh : settings_.cruiseKmh;
    const float kmax = std::tan(settings_.maxSteerDeg / 57.29578f) / settings_.wheelbase;
    // Full lock at the default 35 degrees and 3.9 m bends the way by about 0.18 radians per metre,
    // and 70 % of that counts as a full bend. A bend of 0.063 gives 0.5, which lowers 30 km/h to
    // 25 when bendKmh is 20.
    const float bend = std::clamp(bendAhead(6) / (0.7f * kmax), 0.0f, 1.0f);
    // The min keeps a run slower than bendKmh, such as reversing at 15, from being sped up by a
    // bend.
    wanted = std::min(wanted, wanted + (settings_.bendKmh - wanted) * bend);
    const float a = settings_.decel;
    if (onLastRun()) {
        const float end = settings_.endKmh / kKmh;
        // From v² = end² + 2 * a * left: with 8 km/h at the end, 3 m/s² and 6 m left, the limit is
        // about 23 km/h.
        wanted = std::min(wanted, std::sqrt(end * end + 2 * a * std::max(0.0f, left)) * kKmh);
    } else {
        // Plans to stand 0.3 m short, within the 0.4 m at which the next run may begin. With 3
        // m/s² and 1.8 m left the limit is 10.8 km/h.
        wanted = std::min(wanted, std::sqrt(2 * a * std::max(0.0f, left - 0.3f)) * kKmh);
        if (left > 0.6f) wanted = std::max(wanted, 3.0f);
    }
    const float moving = v * s; // km/h in the run's direction
    const float err = wanted - moving;
    // Being 2.5 km/h too fast gives a brake of 0.5, and 4 km/h too slow a throttle of 0.65.
    // Between 1.2 and 1.5 too fast, neither pedal is used. The factor s makes the throttle
    // negative for backing up.
    if (err < -1.5f)
        in.brake = std::clamp(-err / 5, 0.1f, 1.0f);
    else
        in.throttle = s * std::clamp(0.15f + err / 8, 0.0f, 1.0f);
    // One update with a weak throttle or some speed resets the clock, so the time has to pass
    // without a break.
    if (std::fabs(in.throttle) > 0.3f && std::fabs(v) < 1.0f)
        stuckTime_ += dt;
    else
        stuckTime_ = 0;
    if (stuckTime_ > settings_.stuckAfter) status_ = Status::Stuck;
    return in;
}

} // namespace sc
