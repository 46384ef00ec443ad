#pragma once
// Which block to push next, and toward which point: the order of blocks over the
// chain of areas still to fill (the current one first) that costs least in all.
// Each push is costed as the way in behind the block (the shortest way ahead on the
// truck's turning circle, ManoeuvrePlanner::dubinsLength, obstacles aside), the
// run-in and the push itself up to where the block touches the area; it leaves the
// truck behind the block at the area's edge, where the next way in starts. Every
// order is tried (depth-first, cut off once it costs more than the best so far),
// for up to kMaxBlocks blocks; each push aims at the best of aimsFor's points.
//
// Units: metres on the ground plane (x, z). Areas are boxes (a centre, two unit
// axes on the ground, half sizes); a block touches one when its centre comes within
// `blockHalf` of the box.
#include <functional>
#include <vector>

#include "app/autopilot/ManoeuvrePlanner.h"
#include "platform/math/Vec3.h"

namespace sc {

class BlockOrder {
public:
    static constexpr size_t kMaxBlocks = 9; // more: only the nearest ones are weighed

    struct Area {
        Vec3 centre;
        Vec3 u{1, 0, 0}, v{0, 0, 1};
        float halfU = 4.5f, halfV = 4.5f;
        int wanted = 1;        // blocks still to bring
        float aimAside = 2.5f; // metres: the aims beside the centre (0: the centre only)
    };
    struct Block {
        Vec3 position;
        int id = 0;
    };
    struct Choice {
        bool found = false;
        int block = -1; // id
        Vec3 aim;
        float cost = 0; // metres for the whole order
    };

    // Whether the truck can stand behind block `id` at `at` for a push along `dir`
    // (its run-in is clear). A push that cannot costs kUnreachable, so it comes last.
    using Reachable = std::function<bool(int id, Vec3 at, Vec3 dir)>;
    static constexpr float kUnreachable = 1e4f;

    // `endAlong` and `runIn` as in PushLine: where the run-in ends behind a block.
    BlockOrder(TruckShape shape, float blockHalf, float endAlong, float runIn, Reachable reachable = {})
        : shape_(shape), blockHalf_(blockHalf), endAlong_(endAlong), runIn_(runIn),
          reachable_(std::move(reachable)) {}

    Choice choose(const PlanPose& truck, const std::vector<Block>& blocks,
                  const std::vector<Area>& areas) const;

    // Where a push of a block at `block` may aim: the area's centre, and a point on
    // either side of it across the way from the block.
    static std::vector<Vec3> aimsFor(const Area& area, Vec3 block);
    // Metres a block at `from` travels along `dir` (unit) until it touches the area;
    // negative when it would miss it.
    float pushLength(const Area& area, Vec3 from, Vec3 dir) const;
    // The truck's rear axle once the block is pushed along `dir` to touch the area.
    PlanPose afterPush(const Area& area, Vec3 from, Vec3 dir) const;
    // The truck's way in behind a block at `block` for a push along `dir`: metres.
    float approach(const PlanPose& truck, Vec3 block, Vec3 dir) const;

private:
    struct Search;

    TruckShape shape_;
    float blockHalf_, endAlong_, runIn_;
    Reachable reachable_;
};

} // namespace sc
