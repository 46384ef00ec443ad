/*
 * Finds a drivable way, with changes of direction where they pay, to the line along which a thing
 * is to be pushed. plan checks the run-in first, then runs an A*-style search over position and
 * heading: advance grows short arcs ahead and backing up, poseFree rejects blocked ones, and shot
 * tries to finish from an expanded node with one arc and the straight run-in. dubinsLength feeds
 * the estimate of the way still left. Poses are those of the rear axle on the ground plane, with
 * heading 0 along +z and growing toward +x.
 */
#include "app/autopilot/ManoeuvrePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace sc {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kArcSamples = 4;   // collision checks along each grown arc
constexpr float kRelaxed = 3.0f; // metres: a start among obstacles may move this far before checks

float wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

// For a unit direction on the ground; +z gives +x, which matches a positive curvature turning
// toward +x.
Vec3 rightOf(Vec3 u) { return {u.z, 0, -u.x}; }

struct Node {
    PlanPose pose;
    float g = 0;
    float travelled = 0; // metres driven from the start
    int parent = -1;
    int8_t dir = 0; // +1 ahead, -1 backing up, 0 the start standing still
    float curvature = 0;
};

struct Entry {
    float f;
    int seq;
    int node;
    // Makes the priority queue hand out the lowest f first; on equal f the earlier entry wins, so
    // the order of expansion is well defined.
    bool operator>(const Entry& o) const { return f != o.f ? f > o.f : seq > o.seq; }
};

// fmod keeps the sign of its input, so negative angles are lifted into the range. A turn of -90
// degrees thus becomes 270, since a left or right arc can be driven one way only.
float mod2pi(float a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

} // namespace

ManoeuvrePlanner::ManoeuvrePlanner(TruckShape shape, PlannerSettings settings)
    : shape_(shape), settings_(settings) {
    // The footprint as circles along the vehicle's length: they cover the rectangle,
    // a little wider than it at the sides.
    const int n = std::max(2, int(std::ceil(1.6f * shape.halfLength / std::max(shape.halfWidth, 0.1f))));
    // A half width of 1 and a half length of 2.25 give 4 circles, 1.125 m apart.
    const float spacing = 2 * shape.halfLength / float(n);
    // Reaches the corners of the slice each circle stands for: half the width across and half the
    // spacing along. For the sizes above that is about 1.15 m.
    footRadius_ = std::sqrt(shape.halfWidth * shape.halfWidth + 0.25f * spacing * spacing);
    for (int i = 0; i < n; ++i)
        footOffsets_.push_back(shape.rearAxle - shape.halfLength + spacing * (float(i) + 0.5f));
}

float ManoeuvrePlanner::dubinsLength(const PlanPose& from, const PlanPose& to, float radius) {
    // In a frame with X along z and Y along x the heading is the usual angle from X
    // toward Y; the mirror swaps left and right turns, which leaves the shortest
    // length as it is.
    const float dx = to.z - from.z, dy = to.x - from.x;
    // Distances are counted in turning radii, so an arc's length equals its angle and the three
    // parts of a way simply add up; the result is scaled back at the end.
    const float d = std::sqrt(dx * dx + dy * dy) / radius;
    // With both positions the same there is no direction between them, so 0 stands in for it.
    const float theta = d > 1e-6f ? mod2pi(std::atan2(dy, dx)) : 0;
    const float alpha = mod2pi(from.heading - theta), beta = mod2pi(to.heading - theta);
    const float sa = std::sin(alpha), sb = std::sin(beta), ca = std::cos(alpha), cb = std::cos(beta);
    const float cab = std::cos(alpha - beta);
    float best = std::numeric_limits<float>::infinity();
    auto take = [&](float t, float p, float q) { best = std::min(best, t + p + q); };
    // psq is the squared length of the straight part. For 10 m straight ahead with a radius of 5,
    // d is 2, psq is 4 and both turns are 0, which gives 2 radii, or 10 m.
    if (float psq = 2 + d * d - 2 * cab + 2 * d * (sa - sb); psq >= 0) { // LSL
        const float t1 = std::atan2(cb - ca, d + sa - sb);
        take(mod2pi(t1 - alpha), std::sqrt(psq), mod2pi(beta - t1));
    }
    if (float psq = 2 + d * d - 2 * cab + 2 * d * (sb - sa); psq >= 0) { // RSR
        const float t1 = std::atan2(ca - cb, d - sa + sb);
        take(mod2pi(alpha - t1), std::sqrt(psq), mod2pi(t1 - beta));
    }
    // Turning opposite ways at the two ends needs circles that do not overlap; when they do, psq
    // is negative and this kind of way is left out.
    if (float psq = -2 + d * d + 2 * cab + 2 * d * (sa + sb); psq >= 0) { // LSR
        const float p = std::sqrt(psq);
        const float t0 = std::atan2(-ca - cb, d + sa + sb) - std::atan2(-2.0f, p);
        take(mod2pi(t0 - alpha), p, mod2pi(t0 - beta));
    }
    if (float psq = -2 + d * d + 2 * cab - 2 * d * (sa + sb); psq >= 0) { // RSL
        const float p = std::sqrt(psq);
        const float t0 = std::atan2(ca + cb, d - sa - sb) - std::atan2(2.0f, p);
        take(mod2pi(alpha - t0), p, mod2pi(beta - t0));
    }
    // c is the cosine of the middle arc and fits only while the outer circles are at most four
    // radii apart. Subtracting acos from a full turn picks the larger of the two possible angles.
    if (float c = (6 - d * d + 2 * cab + 2 * d * (sa - sb)) / 8; std::fabs(c) <= 1) { // RLR
        const float p = mod2pi(2 * kPi - std::acos(c));
        const float t = mod2pi(alpha - std::atan2(ca - cb, d - sa + sb) + p / 2);
        take(t, p, mod2pi(alpha - beta - t + p));
    }
    if (float c = (6 - d * d + 2 * cab + 2 * d * (sb - sa)) / 8; std::fabs(c) <= 1) { // LRL
        const float p = mod2pi(2 * kPi - std::acos(c));
        const float t = mod2pi(-alpha - std::atan2(ca - cb, d + sa - sb) + p / 2);
        take(t, p, mod2pi(beta - alpha - t + p));
    }
    return best * radius;
}

Vec3 PlanPose::forward() const { return {std::sin(heading), 0, std::cos(heading)}; }

PlanPose TruckShape::rearOf(Vec3 centre, Vec3 forward) const {
    // The direction is flattened before it is normalized, so a vehicle pitched on a slope keeps
    // its full axle offset on the plane.
    const Vec3 f = Vec3{forward.x, 0, forward.z}.normalized();
    return {centre.x - f.x * rearAxle, centre.z - f.z * rearAxle, std::atan2(f.x, f.z)};
}

Vec3 TruckShape::centreOf(const PlanPose& rear) const {
    const Vec3 f = rear.forward();
    return {rear.x + f.x * rearAxle, 0, rear.z + f.z * rearAxle};
}

// Moves a pose along an exact circle; a negative length backs up on the same circle. From heading
// 0 with curvature 0.2, a quarter turn (7.85 m) ends 5 m to the side and 5 m ahead. Curvature near
// zero takes the straight formula, as the other one divides by it.
PlanPose ManoeuvrePlanner::advance(const PlanPose& p, float curvature, float length) {
    if (std::fabs(curvature) < 1e-6f)
        return {p.x + std::sin(p.heading) * length, p.z + std::cos(p.heading) * length, p.heading};
    const float h1 = p.heading + curvature * length;
    return {p.x + (std::cos(p.heading) - std::cos(h1)) / curvature,
            p.z + (std::sin(h1) - std::sin(p.heading)) / curvature, wrap(h1)};
}

bool ManoeuvrePlanner::poseFree(const YardObstacles& obstacles, const PlanPose& rear, int target,
                                bool withTarget, bool withLoose) const {
    const Vec3 f = rear.forward();
    const float radius = footRadius_;
    for (float off : footOffsets_) {
        const Vec3 c{rear.x + f.x * off, 0, rear.z + f.z * off};
        // Without the loose things, the static clearance alone decides. The extra 0.71 of a cell
        // is half a cell's diagonal, rounded up.
        if (!withLoose) {
            if (obstacles.staticClearance(c) < radius + settings_.staticMargin + 0.71f * YardObstacles::kCell)
                return false;
            continue;
        }
        if (!obstacles.circleFree(c, radius, settings_.staticMargin, settings_.looseMargin, target))
            return false;
        // The target has a margin of its own and is checked here when asked for: on the way in the
        // truck must keep off it, while the run-in has to end close to it.
        if (!withTarget) continue;
        for (const YardObstacles::Loose& l : obstacles.loose()) {
            if (l.id != target) continue;
            const float reach = radius + l.circle.radius + settings_.targetMargin;
            if ((c - l.circle.centre).sqrLength() < reach * reach) return false;
        }
    }
    return true;
}

// Tries to reach the line from `from` going ahead, with a single arc that ends in line with it,
// then straight to endAlong. An empty result means that this does not work; a success holds at
// least one step. `cost` is written on success only.
std::vector<PlanStep> ManoeuvrePlanner::shot(const YardObstacles& obstacles, const PlanPose& from,
                                             const PushLine& line, float* cost) const {
    const Vec3 u = line.dir, n = rightOf(u);
    const Vec3 rel = from.position() - Vec3{line.origin.x, 0, line.origin.z};
    const float a0 = rel.dot(u), e0 = rel.dot(n);
    const Vec3 f = from.forward();
    // e0 is the offset to the right of the line and phi0 the heading relative to it, positive
    // toward the right.
    const float phi0 = std::atan2(f.dot(n), f.dot(u));
    const float lineHeading = std::atan2(u.x, u.z);
    const float kmax = 1 / shape_.turnRadius;
    const Vec3 origin{line.origin.x, 0, line.origin.z};
    auto onLine = [&](float a) {
        const Vec3 p = origin + u * a;
        return PlanPose{p.x, p.z, lineHeading};
    };
    std::vector<PlanStep> steps;
    float a, arcCost = 0;
    // Close enough to count as on the line already: no arc is needed, and the start may lie within
    // the run-in as long as half a metre is left.
    if (std::fabs(e0) < 0.15f && std::fabs(phi0) < 0.03f) {
        if (a0 > line.endAlong - 0.5f) return {};
        a = a0;
    } else {
        // One arc can meet the line only when the truck heads toward it: right of the line it must
        // point left, and the other way round.
        if (std::fabs(e0) < 1e-3f || e0 * phi0 >= 0) return {};
        // The curvature whose circle touches the line just as the heading matches it. Offset -2 m
        // and heading +60 degrees give k = -0.25: a radius of 4 m, an arc of 4.19 m and 3.46 m
        // gained along the line.
        const float k = (1 - std::cos(phi0)) / e0;
        if (std::fabs(k) > kmax) return {};
        const float s = -phi0 / k;
        a = a0 - std::sin(phi0) / k;
        // The arc must be over before the run-in starts, so the full run-in is driven straight.
        if (a > line.endAlong - line.runIn) return {};
        arcCost = s * (1 + settings_.steerCost * std::fabs(k) / kmax);
        const int count = std::max(1, int(std::ceil(s / kSampleStep)));
        for (int i = 1; i < count; ++i) {
            const PlanPose q = advance(from, k, s * float(i) / float(count));
            if (!poseFree(obstacles, q, line.target, true)) return {};
            steps.push_back({q, false});
        }
        // The arc's last pose is taken from the line itself, so no rounding from advance carries
        // into the run-in.
        const PlanPose end = onLine(a);
        if (!poseFree(obstacles, end, line.target, true)) return {};
        steps.push_back({end, false});
    }
    // The run-in: straight along the line up to the thing to push.
    const float straight = line.endAlong - a;
    const int count = std::max(1, int(std::ceil(straight / kSampleStep)));
    for (int i = 1; i <= count; ++i) {
        const PlanPose q = onLine(a + straight * float(i) / float(count));
        // The target is left out of this check, because the run-in leads right up to it.
        if (!poseFree(obstacles, q, line.target, false)) return {};
        steps.push_back({q, false});
    }
    if (cost) *cost = arcCost + straight;
    return steps;
}

// Samples the run-in from its start to endAlong, both included, at most kSampleStep apart, under
// the same check that shot uses for its straight part.
bool ManoeuvrePlanner::runInFree(const YardObstacles& obstacles, const PushLine& line) const {
    const Vec3 origin{line.origin.x, 0, line.origin.z};
    const float heading = std::atan2(line.dir.x, line.dir.z);
    const int count = std::max(1, int(std::ceil(line.runIn / kSampleStep)));
    for (int i = 0; i <= count; ++i) {
        const Vec3 p = origin + line.dir * (line.endAlong - line.runIn * float(count - i) / float(count));
        if (!poseFree(obstacles, {p.x, p.z, heading}, line.target, false)) return false;
    }
    return true;
}

Manoeuvre ManoeuvrePlanner::plan(const YardObstacles& obstacles, const PlanPose& start, float startSpeedKmh,
                                 const PushLine& line) const {
    Manoeuvre out;
    // The whole run-in must be free, even for a start that already stands partway along it;
    // otherwise there is no search.
    if (!runInFree(obstacles, line)) return out;
    const PlannerSettings& s = settings_;
    // A vehicle rolling faster than 2 km/h already has a direction, so setting off the other way
    // costs a switch. At a stand both directions are free of it.
    const int8_t startDir = startSpeedKmh > 2 ? 1 : (startSpeedKmh < -2 ? -1 : 0);
    auto finish = [&](const std::vector<Node>& nodes, int last, std::vector<PlanStep> tail, float cost) {
        std::vector<int> chain;
        // Nodes link back to their parents, so the chain is collected from the end to the start
        // (parent -1) and then reversed.
        for (int i = last; i >= 0; i = nodes[size_t(i)].parent) chain.push_back(i);
        std::reverse(chain.begin(), chain.end());
        // The first step carries the direction of the first move.
        out.steps.push_back({start, chain.size() > 1 && nodes[size_t(chain[1])].dir < 0});
        for (size_t c = 1; c < chain.size(); ++c) {
            const Node& n = nodes[size_t(chain[c])];
            const Node& p = nodes[size_t(n.parent)];
            // Replays the node's arc from its parent's pose in quarters; the last one is the
            // node's own pose.
            for (int k = 1; k <= kArcSamples; ++k)
                out.steps.push_back(
                    {advance(p.pose, n.curvature, float(n.dir) * s.arcLength * float(k) / kArcSamples),
                     n.dir < 0});
        }
        out.cost = cost;
        out.steps.insert(out.steps.end(), tail.begin(), tail.end());
        out.found = true;
    };

    // The search grid round the start and the goal.
    const Vec3 goal = line.origin + line.dir * (line.endAlong - line.runIn);
    const float lox = std::min(start.x, goal.x) - s.searchReach,
                loz = std::min(start.z, goal.z) - s.searchReach;
    const int nx = int(std::ceil((std::max(start.x, goal.x) + s.searchReach - lox) / s.cell));
    const int nz = int(std::ceil((std::max(start.z, goal.z) + s.searchReach - loz) / s.cell));
    const int nh = s.headingBins;
    // Maps a pose to its grid slot by row, column and heading bin, or to -1 outside the search
    // box. Poses that share a slot compete, and the cheaper way there is kept.
    auto key = [&](const PlanPose& p) -> long {
        const int ix = int(std::floor((p.x - lox) / s.cell)), iz = int(std::floor((p.z - loz) / s.cell));
        if (ix < 0 || iz < 0 || ix >= nx || iz >= nz) return -1;
        // The modulo joins the two ends of the circle: with 72 bins, +pi rounds to bin 72 and
        // becomes bin 0, the same as -pi.
        int ih = int(std::lround((p.heading + kPi) / (2 * kPi) * float(nh))) % nh;
        if (ih < 0) ih += nh;
        return (long(iz) * nx + ix) * nh + ih;
    };
    const PlanPose goalPose{goal.x, goal.z, std::atan2(line.dir.x, line.dir.z)};
    auto heuristic = [&](const PlanPose& p) {
        // Ahead only, the way is at least Dubins' length; backing up somewhere on
        // it, at least the straight distance and a change of direction.
        const float straight = Vec3::distance(p.position(), goal);
        const float ahead = std::max(straight, dubinsLength(p, goalPose, shape_.turnRadius));
        // The run-in is added because the goal lies at its start. A weight above 1 pulls the
        // search toward the goal, at the price that the first way found need not be the cheapest.
        return s.heuristicWeight * (std::min(ahead, straight + s.switchCost) + line.runIn);
    };

    std::vector<Node> nodes;
    nodes.push_back({start, 0, 0, -1, startDir, 0});
    std::vector<float> best(size_t(nx) * size_t(nz) * size_t(nh), std::numeric_limits<float>::infinity());
    std::vector<uint8_t> closed(best.size(), 0);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    int seq = 0;
    open.push({heuristic(start), seq++, 0});
    // When the start itself is blocked, moves go unchecked for the first kRelaxed metres;
    // otherwise the truck could not leave the spot.
    const bool startFree = poseFree(obstacles, start, line.target, true);
    const float kmax = 1 / shape_.turnRadius;

    // The first way found is kept while the search goes on a little for a cheaper one.
    int bestNode = -1, foundAt = 0;
    float bestCost = std::numeric_limits<float>::infinity();
    std::vector<PlanStep> bestTail;
    while (!open.empty() && out.expansions < s.maxExpansions) {
        const Entry e = open.top();
        open.pop();
        // A copy, since the push_back further down may move the vector's storage while the node is
        // still in use.
        const Node node = nodes[size_t(e.node)];
        const long k = key(node.pose);
        if (k >= 0) {
            // A slot can be queued several times as cheaper ways to it turn up; the first entry
            // taken out closes it and the later ones are dropped here.
            if (closed[size_t(k)] && e.node != 0) continue;
            closed[size_t(k)] = 1;
        }
        ++out.expansions;
        // e.f is the lowest estimate left in the queue, so once it reaches the cost in hand the
        // search ends. The limit on further expansions ends it sooner when the gains are slow to
        // come.
        if (bestNode >= 0 && (e.f >= bestCost || out.expansions > foundAt + s.refineExpansions)) break;
        // From a free start the first shot is made from the start pose, so an easy case is solved
        // at the first expansion. From a blocked start no shot is tried until kRelaxed metres are
        // driven, because shot checks its poses.
        if (startFree || node.travelled > kRelaxed) {
            float tailCost = 0;
            std::vector<PlanStep> tail = shot(obstacles, node.pose, line, &tailCost);
            // The tail is driven ahead, so a node reached by backing up pays for one more change
            // of direction.
            const float cost = node.g + tailCost + (node.dir < 0 ? s.switchCost : 0);
            if (!tail.empty() && cost < bestCost) {
                if (bestNode < 0) foundAt = out.expansions;
                bestNode = e.node;
                bestCost = cost;
                bestTail = std::move(tail);
            }
        }
        for (int8_t dir : {int8_t(1), int8_t(-1)}) {
            // Five wheel positions: full and half lock to either side, and straight.
            for (int steer = -2; steer <= 2; ++steer) {
                const float curvature = kmax * float(steer) / 2;
                const float travelled = node.travelled + s.arcLength;
                const bool check = startFree || travelled > kRelaxed;
                const PlanPose q = advance(node.pose, curvature, float(dir) * s.arcLength);
                const long ck = key(q);
                if (ck < 0 || closed[size_t(ck)]) continue;
                // reverseCost multiplies the arc's length alone; the steering surcharge is the
                // same both ways, whole at full lock and half at half lock.
                float g = node.g + s.arcLength * (dir < 0 ? s.reverseCost : 1.0f) +
                          s.steerCost * s.arcLength * std::fabs(float(steer)) / 2;
                if (node.dir != 0 && node.dir != dir) g += s.switchCost;
                // Comes before the obstacle checks, so they are spared for a move that could not
                // improve its slot.
                if (g >= best[size_t(ck)]) continue;
                // The arc's end is tested first, then the three points between; the loop stops at
                // the first blocked one.
                bool free = !check || poseFree(obstacles, q, line.target, true);
                for (int i = 1; i < kArcSamples && free && check; ++i)
                    free = poseFree(
                        obstacles,
                        advance(node.pose, curvature, float(dir) * s.arcLength * float(i) / kArcSamples),
                        line.target, true);
                if (!free) continue;
                // Recorded after the checks, so a blocked move does not shut out a dearer but free
                // one into the same slot.
                best[size_t(ck)] = g;
                nodes.push_back({q, g, travelled, e.node, dir, curvature});
                open.push({g + heuristic(q), seq++, int(nodes.size() - 1)});
            }
        }
    }
    // Also reached when the expansions run out, in which case the best way found so far is still
    // returned.
    if (bestNode >= 0) finish(nodes, bestNode, std::move(bestTail), bestCost);
    return out;
}

} // namespace sc
