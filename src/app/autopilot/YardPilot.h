#pragma once
// The objective mission ("GamePlay1"): press "GO" to take the plough truck, then for
// each area of the chain in turn (the active RemoveIceObjective still counting) push
// blocks with its tag into it until the success or the fail dialogue shows; then
// press "Next" on it.
//
// One block at a time, along a push line: from behind the block through it to an
// aim point in the area (the centre, or a point beside it when that is cheaper to
// get behind). For each block:
//  - Approach: a manoeuvre (ManoeuvrePlanner) from where the truck is to the line
//    behind the block, facing along it, round the block and the other blocks,
//    backing up and turning where it must; driven by ManoeuvreFollower. Planned
//    again when the truck strays from it, is stuck, or the block has moved.
//  - Push: ahead along the line at kPushKmh, the wheel keeping the block in the
//    middle of the blade and the truck on the line redrawn each frame from where the
//    block now lies. A block that slides off the blade, or a line that turns too far
//    from the truck's heading, ends the push: the truck backs off and plans again.
//  - Back off: straight back, clear of the block, before planning from too close.
// A block with no room behind it for the push into the area (against a wall) is
// first pushed a few metres aside, along the wall, from a line that can be reached;
// one that cannot be reached at all is left while there are others.
// The order of an area's blocks is the one with the least total cost: each
// approach's planned cost from where the last push would leave the truck, and each
// push's length. The yard is open ground: the planner keeps clear of its static
// colliders through YardObstacles, no navigation mesh is needed.
#include <vector>

#include "app/autopilot/BlockOrder.h"
#include "app/autopilot/DrivenVehicle.h"
#include "app/autopilot/ManoeuvreFollower.h"
#include "app/autopilot/ManoeuvrePlanner.h"
#include "app/autopilot/ScreenPilot.h"
#include "app/autopilot/YardObstacles.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class RemoveIceObjective;

namespace sc {

class World;

class YardPilot : public ScreenPilot {
public:
    static constexpr float kPushKmh = 20;
    static constexpr float kApproachEndKmh = 16;

    void step(Autopilot& autopilot) override;

private:
    enum class Phase { Plan, Approach, Push, BackOff };

    bool over(Autopilot& autopilot);
    void leave(Autopilot& autopilot);
    bool begin(Autopilot& autopilot);
    RemoveIceObjective* currentArea(World& world) const;
    // The blocks still in play (alive, tagged for `area`), as loose obstacles with ids
    // indexing blocks_; `without` is left out.
    std::vector<YardObstacles::Loose> looseBlocks(int without = -1) const;
    bool blockAlive(int id) const;
    Vec3 blockAt(int id) const;
    // Where the approach leaves the rear axle: metres along the push line from the block.
    float endAlong() const;
    // The push line for block `id` toward `aim`.
    PushLine lineFor(int id, Vec3 aim) const;
    // The areas still to fill, the current one first, following the chain.
    std::vector<BlockOrder::Area> chain() const;
    // Chooses the next block (BlockOrder over the chain).
    bool pickBlock(Autopilot& autopilot);
    // Plans the approach to the current block; false when no way was found.
    bool planApproach(Autopilot& autopilot);
    DriveInputs push(const VehiclePose& pose, float dt, bool& abort);
    DriveInputs backOff(const VehiclePose& pose, float dt, bool& done);
    void setPhase(Phase p);

    DrivenVehicle vehicle_;
    TruckShape shape_;
    ManoeuvrePlanner planner_;
    ManoeuvreFollower follower_;
    YardObstacles obstacles_;
    std::vector<Ref<SceneObject>> blocks_;
    Ref<SceneObject> area_;
    BlockOrder::Area area0_; // the current area as the order saw it
    int block_ = -1;         // index in blocks_
    Vec3 aim_;
    Vec3 plannedBlock_; // where the block lay when the approach was planned
    Phase phase_ = Phase::Plan;
    double phaseTime_ = 0;  // game seconds in `phase_`
    double offBlade_ = 0;   // game seconds pushing with the block off the blade
    int failedPlans_ = 0;   // in a row, for the current block
    int avoid_ = -1;        // a block that could not be reached, left out of the next choice
    bool sidePush_ = false; // the push under way only moves the block off a wall
    Vec3 pushFrom_;         // where the block lay when the push began
    int frames_ = 0;
    int overFrames_ = 0;
    bool started_ = false;
    bool ended_ = false;
    Ref<SceneObject> panel_;
};

} // namespace sc
