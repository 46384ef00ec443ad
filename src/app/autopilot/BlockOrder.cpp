/*
 * Picks the block to push next and the point to aim it at, by searching orders of blocks for the
 * cheapest complete plan. choose turns the areas into a list of slots, and Search fills them depth
 * first. Each push costs the drive to its start (approach) plus the push itself (pushLength), and
 * afterPush gives the pose the next drive begins from. Only the first push of the best plan is
 * returned. All geometry is on the ground plane, with y set to 0.
 */
#include "app/autopilot/BlockOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc {

namespace {

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

} // namespace

// The centre comes first, so it wins ties in the search. For a push along +z, side is +x, and an
// aimAside of 0.5 adds aims 0.5 to either side of the centre in x.
std::vector<Vec3> BlockOrder::aimsFor(const Area& area, Vec3 block) {
    const Vec3 c = flat(area.centre);
    if (area.aimAside <= 0) return {c};
    const Vec3 to = (c - flat(block)).normalized();
    const Vec3 side{to.z, 0, -to.x};
    return {c, c + side * area.aimAside, c - side * area.aimAside};
}

// Distance along dir until the block's centre enters the area's rectangle grown by blockHalf_, or
// -1 when it misses. Each axis gives an interval of distances, and their overlap is the crossing.
// With halfU 2, blockHalf_ 0.5 and a block at -10 on u moving straight along it, the interval is
// 7.5 to 12.5 and the result 7.5. dir must be a unit vector for this to be a distance.
float BlockOrder::pushLength(const Area& area, Vec3 from, Vec3 dir) const {
    const Vec3 p = flat(from) - flat(area.centre);
    const float pos[2] = {p.dot(area.u), p.dot(area.v)};
    const float d[2] = {dir.dot(area.u), dir.dot(area.v)};
    const float half[2] = {area.halfU + blockHalf_, area.halfV + blockHalf_};
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 2; ++k) {
        // Moving parallel to this axis's edges would divide by almost zero; the block is either
        // between them throughout or never.
        if (std::fabs(d[k]) < 1e-6f) {
            if (std::fabs(pos[k]) > half[k]) return -1;
            continue;
        }
        float t1 = (-half[k] - pos[k]) / d[k], t2 = (half[k] - pos[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    // No overlap means a miss, and a negative exit means the area lies behind.
    if (enter > exit || exit < 0) return -1;
    // A block already inside has a negative entry distance and needs no push.
    return std::max(0.0f, enter);
}

PlanPose BlockOrder::afterPush(const Area& area, Vec3 from, Vec3 dir) const {
    const Vec3 end = flat(from) + dir * std::max(0.0f, pushLength(area, from, dir));
    const Vec3 rear = end + dir * endAlong_;
    // Heading 0 faces +z and a quarter turn faces +x, hence x before z in atan2.
    return {rear.x, rear.z, std::atan2(dir.x, dir.z)};
}

// The drive ends runIn_ short of the pushing position and already facing dir; that last straight
// stretch is then added to the curve's length.
float BlockOrder::approach(const PlanPose& truck, Vec3 block, Vec3 dir) const {
    const Vec3 start = flat(block) + dir * (endAlong_ - runIn_);
    const PlanPose goal{start.x, start.z, std::atan2(dir.x, dir.z)};
    return ManoeuvrePlanner::dubinsLength(truck, goal, shape_.turnRadius) + runIn_;
}

// Branch and bound over block orders. used and the first choice are shared by the whole recursion
// and describe the branch being explored.
struct BlockOrder::Search {
    const BlockOrder& order;
    const std::vector<Block>& blocks;
    const std::vector<const Area*>& slots; // the area each push in turn goes to
    std::vector<bool> used;
    Choice best;
    int firstBlock = -1;
    Vec3 firstAim;

    void run(size_t depth, const PlanPose& pose, float cost) {
        if (depth == slots.size()) {
            // The small margin keeps the earlier plan when two costs are nearly equal, so rounding
            // does not decide between them.
            if (!best.found || cost < best.cost - 1e-4f) best = {true, firstBlock, firstAim, cost};
            return;
        }
        const Area& area = *slots[depth];
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (used[i]) continue;
            const Vec3 b = flat(blocks[i].position);
            const std::vector<Vec3> aims = aimsFor(area, b);
            float step = std::numeric_limits<float>::infinity();
            Vec3 aim, dir;
            for (Vec3 a : aims) {
                const Vec3 d = (flat(a) - b).normalized();
                const float length = order.pushLength(area, b, d);
                if (length < 0) continue;
                float c = order.approach(pose, b, d) + length;
                // A penalty rather than a skip, so such a block can still be chosen when nothing
                // better is left.
                if (order.reachable_ && !order.reachable_(blocks[i].id, b, d)) c += kUnreachable;
                if (c < step) {
                    step = c;
                    aim = a;
                    dir = d;
                }
            }
            // Infinity means no aim hits the area. The cost cut relies on later steps never
            // lowering the total.
            if (!std::isfinite(step) || (best.found && cost + step >= best.cost)) continue;
            if (depth == 0) {
                firstBlock = blocks[i].id;
                firstAim = aim;
            }
            used[i] = true;
            run(depth + 1, order.afterPush(area, b, dir), cost + step);
            used[i] = false;
        }
    }
};

BlockOrder::Choice BlockOrder::choose(const PlanPose& truck, const std::vector<Block>& blocks,
                                      const std::vector<Area>& areas) const {
    if (blocks.empty() || areas.empty()) return {};
    std::vector<Block> weighed = blocks;
    // The number of orders grows factorially (6 blocks for 6 slots give 720), so only the blocks
    // nearest the first area are weighed.
    if (weighed.size() > kMaxBlocks) {
        const Vec3 c = flat(areas.front().centre);
        std::stable_sort(weighed.begin(), weighed.end(), [&](const Block& a, const Block& b) {
            return Vec3::distance(flat(a.position), c) < Vec3::distance(flat(b.position), c);
        });
        weighed.resize(kMaxBlocks);
    }
    std::vector<const Area*> slots;
    // Slots follow the order of the areas and never outnumber the blocks: areas wanting 2 and 1
    // with two blocks left give two slots, both for the first area.
    for (const Area& a : areas)
        for (int k = 0; k < a.wanted && slots.size() < weighed.size(); ++k) slots.push_back(&a);
    if (slots.empty()) return {};
    Search search{*this, weighed, slots, std::vector<bool>(weighed.size(), false), {}, -1, {}};
    search.run(0, truck, 0);
    return search.best;
}

} // namespace sc
