#include "app/autopilot/YardPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
constexpr double kReplanEvery = 0.5; // game seconds
constexpr float kLeadIn = 9;         // metres of line behind the block to line up on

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
    // The block with the shortest way: from the truck round behind it, then pushed.
    const Vec3 centre = flat(areaCentre(area));
    const Vec3 here = flat(vehicle_.pose().position);
    const float half = vehicle_.halfLength();
    SceneObject* best = nullptr;
    float bestCost = 0;
    for (const Ref<SceneObject>& r : autopilot.run().world().allObjects()) {
        SceneObject* o = r.get();
        if (!o || !o->activeInHierarchy() || o->destroyRequested() || !o->compareTag(area.blockTagToRemove))
            continue;
        const Vec3 b = flat(o->position());
        const Vec3 join = b - (centre - b).normalized() * (half + kBlockHalf + 3);
        const float cost = Vec3::distance(here, join) + Vec3::distance(b, centre);
        if (!best || cost < bestCost) {
            best = o;
            bestCost = cost;
        }
    }
    block_ = best ? best->ref() : Ref<SceneObject>();
    lastPlan_ = -1e9;
    way_ = Way::Round;
    wayTime_ = 0;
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

std::vector<Vec3> YardPilot::wayIn(const Line& l, const VehiclePose& pose) const {
    const float half = vehicle_.halfLength();
    const Vec3 side{l.dir.z, 0, -l.dir.x};
    const Vec3 here = flat(pose.position);
    const Vec3 rel = here - l.block;
    const float along = rel.dot(l.dir), lateral = rel.dot(side);
    // The line through the area and the block, on to the area: followed, it brings
    // the truck in behind the block and then pushes the block along it.
    const Vec3 contact = l.block - l.dir * (half + kBlockHalf);
    const Vec3 onward = l.area + l.dir * 3.0f;
    // Join the line a little ahead of the truck's own place on it, far enough behind
    // the block to be straight on it before the push.
    const float back = std::max(half + kBlockHalf + kLeadIn, -along - 8.0f);
    std::vector<Vec3> path{here};
    if (along > -(half + 2.0f)) {
        // Beside the block or on the area's side of it: round it first, on the truck's side.
        const float s = lateral >= 0 ? 1.0f : -1.0f;
        if (along > -1.0f) path.push_back(l.block + side * (s * (half + 4.0f)) + l.dir * 1.0f);
        path.push_back(l.block + side * (s * (half + 3.0f)) - l.dir * (half + 6.0f));
        path.push_back(l.block - l.dir * (half + kBlockHalf + kLeadIn));
    } else {
        path.push_back(l.block - l.dir * back);
    }
    path.push_back(contact);
    path.push_back(onward);
    return path;
}

YardPilot::Place YardPilot::place(const Line& l, const VehiclePose& pose) const {
    const Vec3 side{l.dir.z, 0, -l.dir.x};
    const Vec3 rel = flat(pose.position) - l.block;
    return {rel.dot(l.dir), rel.dot(side), flat(pose.forward).normalized().dot(l.dir)};
}

YardPilot::Way YardPilot::choose(const Line& l, const VehiclePose& pose, float dt) {
    const float half = vehicle_.halfLength();
    const Place p = place(l, pose);
    const float behind = -p.along; // metres from the block back to the truck's centre
    const bool close = behind > half - 0.3f && behind < half + kBlockHalf + 5;
    const bool lined = std::fabs(p.lateral) < 1.1f && p.facing > 0.85f;
    // Behind the block, facing it, but too close to line up before reaching it.
    const bool zone = behind > half + kBlockHalf - 0.5f && behind < half + kBlockHalf + 14 &&
                      std::fabs(p.lateral) < 5 && p.facing > 0.3f;
    const bool tooClose = zone && !lined && behind < half + kBlockHalf + 4;
    Way next = way_;
    switch (way_) {
    case Way::Push: {
        // Off the blade for a moment: choose again.
        const bool on = close && std::fabs(p.lateral) < 1.4f && p.facing > 0.6f;
        offBlade_ = on ? 0 : offBlade_ + dt;
        if (offBlade_ > 0.5) next = zone ? Way::Align : Way::Round;
        break;
    }
    case Way::Align:
        if (behind > half + kBlockHalf + 9 || p.facing < 0.3f || wayTime_ > 4) next = Way::Round;
        break;
    case Way::Round:
        if (close && lined)
            next = Way::Push;
        else if (tooClose && wayTime_ > 1)
            next = Way::Align;
        break;
    }
    if (next != way_) {
        way_ = next;
        wayTime_ = 0;
        offBlade_ = 0;
        lastPlan_ = -1e9;
    }
    wayTime_ += dt;
    return way_;
}

DriveInputs YardPilot::push(const Line& l, const VehiclePose& pose) const {
    const Vec3 fwd = flat(pose.forward).normalized();
    const Vec3 right{fwd.z, 0, -fwd.x};
    const Vec3 here = flat(pose.position);
    const float bx = (l.block - here).dot(right);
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

DriveInputs YardPilot::align(const Line& l, const VehiclePose& pose) const {
    (void)l;
    // Straight back: room to come in along the line again.
    return {.throttle = pose.speedKmh < -8 ? 0.0f : -0.7f, .steer = 0, .brake = 0};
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
    if (!started_) {
        if (frames_ % 5 != 0) return;
        // "GO": the start panel puts the player in the truck.
        if (Button* go = ButtonFinder::byCall(world, "VehicalManager.ActivateVehicle"))
            if (ButtonFinder::press(*go)) autopilot.progressed();
        VehicleController* truck = world.findFirst<VehicleController>();
        if (!truck || !vehicle_.attach(truck->object())) return;
        SteeringLimits limits = vehicle_.steeringLimits(kCruiseKmh);
        limits.reverseReach = 40; // back out of an area round the next block, rather than turn
        steering_ = SteeringController(limits);
        started_ = true;
        autopilot.log("driving " + truck->object().path());
    }
    RemoveIceObjective* area = currentArea(world);
    if (!area || !pickBlock(autopilot, *area)) {
        vehicle_.hold();
        return;
    }
    const Line l = line(*area);
    const VehiclePose pose = vehicle_.pose();
    const float dt = run.time().deltaTime;
    DriveInputs in;
    switch (choose(l, pose, dt)) {
    case Way::Push: in = push(l, pose); break;
    case Way::Align: in = align(l, pose); break;
    case Way::Round: {
        const double now = run.time().time;
        if (now - lastPlan_ >= kReplanEvery || !steering_.hasPath()) {
            if (lastPlan_ < -1e8)
                steering_.setPath(wayIn(l, pose), false);
            else
                steering_.refinePath(wayIn(l, pose));
            lastPlan_ = now;
        }
        // Slow near the block: a push, not a knock.
        const float toBlock = Vec3::distance(flat(pose.position), l.block) - vehicle_.halfLength();
        steering_.setCruise(toBlock < 6 ? kPushKmh : kCruiseKmh);
        in = steering_.update(pose, dt);
        break;
    }
    }
    vehicle_.apply(in);
    if (frames_ % 60 == 0) {
        char buf[200];
        std::snprintf(
            buf, sizeof buf, "truck (%.1f, %.1f) %.1f km/h, block (%.1f, %.1f), area (%.1f, %.1f)%s",
            pose.position.x, pose.position.z, pose.speedKmh, l.block.x, l.block.z, l.area.x, l.area.z,
            way_ == Way::Push    ? ", pushing"
            : way_ == Way::Align ? ", lining up"
                                 : "");
        autopilot.log(buf);
    }
}

} // namespace sc
