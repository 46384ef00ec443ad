#include "app/autopilot/YardPilot.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/ButtonFinder.h"
#include "menus/lvlcmplt.h"
#include "platform/core/Run.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/Button.h"
#include "play/objectives/GamePlayManager.h"
#include "play/objectives/RemoveIceObjective.h"

namespace sc {

namespace {

constexpr int kSettleFrames = 3;
constexpr int kPanelFrames = 45;
constexpr int kGiveUpFrames = 240;
constexpr float kBlockHalf = 0.65f;  // half a block's edge, metres
constexpr double kReplanEvery = 1.0; // game seconds, while approaching
constexpr double kLostAfter = 0.6;   // game seconds off the blade before backing off

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

Vec3 areaCentre(const RemoveIceObjective& area) {
    const SceneObject& o = area.object();
    const BoxCollider* box = o.getComponent<BoxCollider>();
    return box ? o.transformPoint(box->center) : o.position();
}

} // namespace

bool YardPilot::over(Autopilot& autopilot) {
    if (ended_) return true;
    World& world = autopilot.run().world();
    if (lvlcmplt* done = world.findFirst<lvlcmplt>()) {
        panel_ = done->object().ref();
        autopilot.endPlay(true);
    } else if (GamePlayManager* game = world.findFirst<GamePlayManager>();
               game && game->_FailDialouge && game->_FailDialouge->activeInHierarchy()) {
        panel_ = game->_FailDialouge;
        autopilot.endPlay(false, "the fail dialogue");
    } else {
        return false;
    }
    ended_ = true;
    return true;
}

RemoveIceObjective* YardPilot::currentArea(World& world) const {
    for (RemoveIceObjective* area : world.findAll<RemoveIceObjective>()) {
        const BoxCollider* box = area->object().getComponent<BoxCollider>();
        if (area->NumberOFBlockToRemove > 0 && box && box->isActiveAndEnabled()) return area;
    }
    return nullptr;
}

bool YardPilot::pickBlock(Autopilot& autopilot, const RemoveIceObjective& area) {
    if (SceneObject* b = block_.get(); b && b->activeInHierarchy() && !b->destroyRequested()) return true;
    const Vec3 centre = areaCentre(area);
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (const Ref<SceneObject>& r : autopilot.run().world().allObjects()) {
        SceneObject* o = r.get();
        if (!o || !o->activeInHierarchy() || o->destroyRequested() || !o->compareTag(area.blockTagToRemove))
            continue;
        const float d = Vec3::distance(flat(o->position()), flat(centre));
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    block_ = best ? best->ref() : Ref<SceneObject>();
    stage_ = Stage::Approach;
    lastPlan_ = -1e9;
    if (best) autopilot.log("block " + best->path() + " for " + area.object().path());
    return best != nullptr;
}

YardPilot::Line YardPilot::line(const RemoveIceObjective& area) const {
    Line l;
    l.block = flat(block_->position());
    l.area = flat(areaCentre(area));
    l.dir = (l.area - l.block).normalized();
    return l;
}

bool YardPilot::behind(const Line& l, const VehiclePose& pose) const {
    const Vec3 rel = l.block - flat(pose.position);
    const float along = rel.dot(l.dir);
    const float lateral = (rel - l.dir * along).length();
    const float half = vehicle_.halfLength();
    return along > half && along < half + 4 && lateral < 0.8f &&
           flat(pose.forward).normalized().dot(l.dir) > 0.85f;
}

void YardPilot::approach(Autopilot& autopilot, const Line& l) {
    const double now = autopilot.run().time().time;
    const VehiclePose pose = vehicle_.pose();
    if (now - lastPlan_ < kReplanEvery && steering_.hasPath() && !steering_.arrived()) {
        vehicle_.apply(steering_.update(pose, autopilot.run().time().deltaTime));
        return;
    }
    lastPlan_ = now;
    const float half = vehicle_.halfLength();
    const Vec3 near = l.block - l.dir * (half + kBlockHalf + 1.8f);
    const Vec3 far = l.block - l.dir * (half + kBlockHalf + 9.0f);
    const Vec3 here = flat(pose.position);
    std::vector<Vec3> path{here};
    // On the area's side of the block: go round it, on the side the truck is on.
    const Vec3 rel = here - l.block;
    if (rel.dot(l.dir) > -(half + 2)) {
        const Vec3 side{l.dir.z, 0, -l.dir.x};
        const float s = rel.dot(side) >= 0 ? 1.0f : -1.0f;
        path.push_back(l.block + side * (s * (half + 3)) + l.dir * 2.0f);
        path.push_back(l.block + side * (s * (half + 3)) - l.dir * (half + 5));
    }
    std::vector<Vec3> toFar = route_->between(path.back(), far);
    path.insert(path.end(), toFar.begin() + 1, toFar.end());
    path.push_back(near);
    steering_.setCruise(kCruiseKmh);
    steering_.setPath(std::move(path), true);
    vehicle_.apply(steering_.update(pose, autopilot.run().time().deltaTime));
}

DriveInputs YardPilot::push(const Line& l, const VehiclePose& pose, bool& lost) const {
    const Vec3 fwd = flat(pose.forward).normalized();
    const Vec3 right{fwd.z, 0, -fwd.x};
    const Vec3 here = flat(pose.position);
    const Vec3 b = l.block - here;
    const float bx = b.dot(right), bz = b.dot(fwd);
    const float half = vehicle_.halfLength();
    lost = bz < half - 0.3f || bz > half + 5 || std::fabs(bx) > 1.2f || fwd.dot(l.dir) < 0.4f;
    // Aim just beyond the block toward the area, and a little under the block's side.
    const Vec3 q = l.block + l.dir * 2.0f - here;
    const SteeringLimits& lim = steering_.limits();
    float steer = SteeringController::pursuitSteer(q.dot(right), q.dot(fwd), lim.wheelbase, lim.maxSteerDeg);
    steer = std::clamp(steer + 0.5f * bx, -1.0f, 1.0f);
    const float err = kPushKmh - pose.speedKmh;
    DriveInputs in{.throttle = 0, .steer = steer, .brake = 0};
    if (err < -3)
        in.brake = 0.3f;
    else
        in.throttle = std::clamp(0.25f + err / 8, 0.0f, 1.0f);
    return in;
}

void YardPilot::leave(Autopilot& autopilot) {
    ++overFrames_;
    if (vehicle_.attached()) vehicle_.hold();
    if (overFrames_ < kPanelFrames || overFrames_ % 10 != 0 || autopilot.run().sceneLoadPending()) return;
    World& world = autopilot.run().world();
    const SceneObject* panel = panel_.get();
    Button* b = nullptr;
    if (panel && panel->activeInHierarchy()) {
        b = ButtonFinder::byCall(world, "UIHelper.loadLevel", "\"LevelSelection\"", panel);
        if (!b) b = ButtonFinder::byLabel(world, "NEXT", panel);
        if (!b) b = ButtonFinder::byCall(world, "UIHelper.loadLevel", "\"MainMenu\"", panel);
    }
    if (b && ButtonFinder::press(*b)) {
        autopilot.progressed();
        return;
    }
    if (overFrames_ > kGiveUpFrames) {
        overFrames_ = 0;
        ScreenPilot::giveUp(autopilot);
    }
}

void YardPilot::step(Autopilot& autopilot) {
    ++frames_;
    Run& run = autopilot.run();
    World& world = run.world();
    if (frames_ < kSettleFrames) return;
    if (over(autopilot)) {
        leave(autopilot);
        return;
    }
    if (stage_ == Stage::Start) {
        if (frames_ % 5 != 0) return;
        // "GO": the start panel puts the player in the truck.
        if (Button* go = ButtonFinder::byCall(world, "VehicalManager.ActivateVehicle"))
            if (ButtonFinder::press(*go)) autopilot.progressed();
        VehicleController* truck = world.findFirst<VehicleController>();
        if (!truck || !vehicle_.attach(truck->object())) return;
        route_ = std::make_unique<VehicleRoute>(vehicle_.halfWidth());
        route_->rebuild(world);
        steering_ = SteeringController(vehicle_.steeringLimits(kCruiseKmh));
        stage_ = Stage::Approach;
        autopilot.log("driving " + truck->object().path());
    }
    RemoveIceObjective* area = currentArea(world);
    if (!area || !pickBlock(autopilot, *area)) {
        vehicle_.hold();
        return;
    }
    const Line l = line(*area);
    const VehiclePose pose = vehicle_.pose();
    if (stage_ == Stage::Approach) {
        if (behind(l, pose)) {
            stage_ = Stage::Push;
            pushLost_ = 0;
        } else {
            approach(autopilot, l);
            return;
        }
    }
    bool lost = false;
    DriveInputs in = push(l, pose, lost);
    pushLost_ = lost ? pushLost_ + run.time().deltaTime : 0;
    if (pushLost_ > kLostAfter) {
        stage_ = Stage::Approach;
        lastPlan_ = -1e9;
        approach(autopilot, l);
        return;
    }
    vehicle_.apply(in);
}

} // namespace sc
