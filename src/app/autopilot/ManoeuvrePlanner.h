#pragma once
// Plans how a car-like vehicle gets in behind a thing to push: from where it stands
// to a point on a push line (the line through the thing along which it is to be
// pushed), facing along the line, with a straight run-in before it. The way may
// back up and turn (three-point turns and the like) and keeps clear of the
// obstacles (YardObstacles), the thing to push included, until the run-in.
//
// A search over poses (x, z, heading) on a grid of cells and heading bins, grown by
// short arcs ahead and backing up at five wheel angles; it costs metres, backing up
// dearer than going ahead, and each change of direction a fixed amount. From every
// pose it takes out of the queue it tries to reach the run-in at once, on a single
// arc that meets the line tangentially; once one is clear it searches on a little
// for a cheaper one, and takes the cheapest.
//
// Poses are the rear axle's (the point whose path is an arc for a fixed wheel
// angle): TruckShape converts from and to the vehicle's centre. Headings are radians
// from +z toward +x (the vehicle's forward is (sin h, 0, cos h)); a positive
// curvature turns toward the vehicle's right (+x), as a positive steer does.
#include <vector>

#include "app/autopilot/YardObstacles.h"
#include "platform/math/Vec3.h"

namespace sc {

struct PlanPose {
    float x = 0, z = 0;
    float heading = 0; // radians from +z toward +x

    Vec3 position() const { return {x, 0, z}; }
    Vec3 forward() const;
};

struct TruckShape {
    float halfWidth = 1.2f;
    float halfLength = 3.0f;
    float rearAxle = 1.9f;   // metres from the centre back to the rear axle
    float turnRadius = 7.0f; // metres: the rear axle's tightest planned circle

    PlanPose rearOf(Vec3 centre, Vec3 forward) const;
    Vec3 centreOf(const PlanPose& rear) const;
};

// Where the run-in ends: the rear axle at `endAlong` metres along the line from
// `origin` (negative: behind it), heading along `dir`, after at least `runIn` metres
// straight along the line. `target` is the id of the loose thing on the line (kept
// clear of, by targetMargin, everywhere but on the run-in).
struct PushLine {
    Vec3 origin;
    Vec3 dir; // unit, on the ground
    float endAlong = -5.5f;
    float runIn = 3;
    int target = -1;
};

struct PlanStep {
    PlanPose pose;
    bool reverse = false; // reached from the step before by backing up
};

struct Manoeuvre {
    bool found = false;
    float cost = 0;              // metres-equivalent (see PlannerSettings)
    int expansions = 0;          // poses the search took out of its queue
    std::vector<PlanStep> steps; // about every kSampleStep metres; the first is the start
};

struct PlannerSettings {
    float cell = 1.0f; // metres
    int headingBins = 48;
    float arcLength = 2.0f; // metres per grown arc
    // Costs are metres-equivalent of driving straight ahead, about the time taken:
    float reverseCost = 1.6f; // per metre backing up (slower)
    float switchCost = 8;     // per change between ahead and backing up (stop and go)
    float steerCost = 0.3f;   // more per metre on full lock (slower through bends)
    float staticMargin = 0.45f;
    float looseMargin = 0.35f;
    float targetMargin = 0.6f;
    // Over 1 the search is greedier: far fewer poses for a way a little longer.
    float heuristicWeight = 1.5f;
    float searchReach = 35; // metres round the start and the goal searched
    int maxExpansions = 20000;
    int refineExpansions = 3000; // poses searched on after the first way found, for a cheaper one
};

class ManoeuvrePlanner {
public:
    static constexpr float kSampleStep = 0.5f; // metres between the steps of a manoeuvre

    explicit ManoeuvrePlanner(TruckShape shape = {}, PlannerSettings settings = {});

    const TruckShape& shape() const { return shape_; }
    const PlannerSettings& settings() const { return settings_; }

    // startSpeedKmh: the vehicle's speed now (sign: ahead or backing), so that turning
    // the motion round costs as a change of direction.
    Manoeuvre plan(const YardObstacles& obstacles, const PlanPose& start, float startSpeedKmh,
                   const PushLine& line) const;

    // Whether the vehicle with its rear axle at `rear` keeps the margins; the loose
    // thing `target` gets targetMargin, or is left out when `withTarget` is false.
    bool poseFree(const YardObstacles& obstacles, const PlanPose& rear, int target, bool withTarget,
                  bool withLoose = true) const;

    // Whether the run-in (from runIn metres before endAlong to it) is clear of all but
    // the target: with it shut there is no way to plan.
    bool runInFree(const YardObstacles& obstacles, const PushLine& line) const;

    // The single arc from `from` onto the line and the run-in along it (steps after
    // `from`), or empty when no such way fits the turning radius or is clear.
    // `cost`, when given, gets its cost.
    std::vector<PlanStep> shot(const YardObstacles& obstacles, const PlanPose& from, const PushLine& line,
                               float* cost = nullptr) const;

    // The pose `length` metres along an arc of `curvature` (1/m, + right), backing up
    // for a negative length.
    static PlanPose advance(const PlanPose& p, float curvature, float length);
    // The shortest way ahead only, on circles of `radius`, from one pose to another,
    // obstacles aside (Dubins' six words). The search's estimate of what is left.
    static float dubinsLength(const PlanPose& from, const PlanPose& to, float radius);

private:
    TruckShape shape_;
    PlannerSettings settings_;
    std::vector<float> footOffsets_; // footprint circles, metres ahead of the rear axle
    float footRadius_ = 0;
};

} // namespace sc
