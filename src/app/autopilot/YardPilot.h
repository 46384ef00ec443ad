#pragma once
// The objective mission ("GamePlay1"): press "GO" to take the plough truck, then for
// each area of the chain in turn (the active RemoveIceObjective still counting) push
// blocks with its tag into it, nearest to the area first, until the success or the
// fail dialogue shows; then press "Next" on it.
//
// One block at a time: Approach drives round to a point behind the block on the
// line from the area through the block (around the block when the truck starts on
// the wrong side of it), then Push drives slowly through the block toward the area,
// keeping it centred on the blade. A block that slips off the blade sends the truck
// back to Approach.
#include <memory>

#include "app/autopilot/DrivenVehicle.h"
#include "app/autopilot/ScreenPilot.h"
#include "app/autopilot/SteeringController.h"
#include "app/autopilot/VehicleRoute.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

class RemoveIceObjective;

namespace sc {

class World;

class YardPilot : public ScreenPilot {
public:
    static constexpr float kCruiseKmh = 25;
    static constexpr float kPushKmh = 10;

    void step(Autopilot& autopilot) override;

private:
    enum class Stage { Start, Approach, Push };
    struct Line {
        Vec3 block, area, dir; // dir: unit, from the block toward the area
    };

    bool over(Autopilot& autopilot);
    RemoveIceObjective* currentArea(World& world) const;
    bool pickBlock(Autopilot& autopilot, const RemoveIceObjective& area);
    Line line(const RemoveIceObjective& area) const;
    bool behind(const Line& l, const VehiclePose& pose) const;
    void approach(Autopilot& autopilot, const Line& l);
    DriveInputs push(const Line& l, const VehiclePose& pose, bool& lost) const;
    void leave(Autopilot& autopilot);

    DrivenVehicle vehicle_;
    std::unique_ptr<VehicleRoute> route_;
    SteeringController steering_;
    Ref<SceneObject> block_;
    Ref<SceneObject> panel_;
    Stage stage_ = Stage::Start;
    int frames_ = 0;
    int overFrames_ = 0;
    bool ended_ = false;
    double lastPlan_ = -1e9; // game seconds
    double pushLost_ = 0;    // game seconds the block has been off the blade
};

} // namespace sc
