#pragma once
// The objective mission ("GamePlay1"): press "GO" to take the plough truck, then for
// each area of the chain in turn (the active RemoveIceObjective still counting) push
// blocks with its tag into it, the one with the shortest way first, until the success or the
// fail dialogue shows; then press "Next" on it.
//
// One block at a time, along a line: from behind the block (seen from the area)
// through the block to the area, drawn again each frame from where the block lies,
// so a block that slides aside turns the line. Three ways of driving, chosen each
// frame from where the truck is against that line:
//  - Push: behind the block, lined up and close: ahead through the block toward
//    the area, steering to keep the block in the middle of the blade;
//  - Align: behind the block, not lined up and too close to line up before it:
//    back straight up for room;
//  - Round: anywhere else: follow a way round to the line far enough behind the
//    block (round the block on the truck's own side when the truck is beside it or
//    on the area's side of it), refreshed every kReplanEvery.
// The yard is open: the way is the line itself, not a navigation mesh route.
#include <vector>

#include "app/autopilot/DrivenVehicle.h"
#include "app/autopilot/ScreenPilot.h"
#include "app/autopilot/SteeringController.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

class RemoveIceObjective;

namespace sc {

class World;

class YardPilot : public ScreenPilot {
public:
    static constexpr float kCruiseKmh = 30;
    static constexpr float kPushKmh = 12;

    void step(Autopilot& autopilot) override;

private:
    struct Line {
        Vec3 block, area, dir; // dir: unit, from the block toward the area
    };

    bool over(Autopilot& autopilot);
    RemoveIceObjective* currentArea(World& world) const;
    bool pickBlock(Autopilot& autopilot, const RemoveIceObjective& area);
    Line line(const RemoveIceObjective& area) const;
    // The corners from the truck in behind the block and on to the area.
    std::vector<Vec3> wayIn(const Line& l, const VehiclePose& pose) const;
    void leave(Autopilot& autopilot);
    DriveInputs push(const Line& l, const VehiclePose& pose) const;
    DriveInputs align(const Line& l, const VehiclePose& pose) const;
    // Where the truck is against the line: metres along it (negative: behind the
    // block), metres aside, and how well it faces along it (the cosine).
    struct Place {
        float along, lateral, facing;
    };
    Place place(const Line& l, const VehiclePose& pose) const;
    enum class Way { Round, Align, Push };
    Way choose(const Line& l, const VehiclePose& pose, float dt);

    DrivenVehicle vehicle_;
    SteeringController steering_;
    Ref<SceneObject> block_;
    Ref<SceneObject> panel_;
    int frames_ = 0;
    int overFrames_ = 0;
    bool started_ = false;
    bool ended_ = false;
    double lastPlan_ = -1e9; // game seconds
    Way way_ = Way::Round;
    double wayTime_ = 0;  // game seconds in `way_`
    double offBlade_ = 0; // game seconds pushing with the block off the blade
};

} // namespace sc
