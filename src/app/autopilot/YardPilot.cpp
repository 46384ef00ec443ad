/*
 * Plays a block-pushing mission as a state machine advanced by step(). Each call first looks for
 * an end panel, then attaches to the truck if need be, finds the area still counting, makes sure a
 * living block is chosen, and runs one of four phases whose inputs reach the vehicle at the end.
 * Planning hands a manoeuvre to follower_, which the approach consumes, while pushing and backing
 * off work out their inputs from the pose. Block ids are indices into blocks_, so they lose their
 * meaning when the area changes and the list is rebuilt.
 */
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

// step() counts before it compares, so with 3 the first two calls do nothing.
constexpr int kSettleFrames = 3;
// Presses also have to fall on a multiple of 10, so the first try comes at count 50, not 45.
constexpr int kPanelFrames = 45;
constexpr int kGiveUpFrames = 240;
constexpr float kBlockHalf = 0.65f;   // half a block's edge, metres
// 0.65 * sqrt(2) = 0.919, so this circle covers the block whichever way it has turned.
constexpr float kBlockRadius = 0.92f; // half a block's diagonal
constexpr float kGap = 0.3f;          // metres short of the block where the approach ends
constexpr float kAimAside = 2.5f;     // metres beside the area's centre for the other aims
constexpr float kRunIn = 3;           // metres straight behind the block before it
constexpr float kSidePush = 4;        // metres a block is pushed aside, off a wall
constexpr int kPlansPerBlock = 3;     // failed plans before another block is tried

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// For a heading of (0, 0, 1) this gives (1, 0, 0).
Vec3 rightOf(Vec3 u) { return {u.z, 0, -u.x}; }

} // namespace

// Latches through ended_, so endPlay() is called once and later calls answer at once. Success is
// looked for first and wins if both panels are up; panel_ keeps the one found, for leave() to
// search.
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

void YardPilot::leave(Autopilot& autopilot) {
    ++overFrames_;
    if (vehicle_.attached()) vehicle_.hold();
    // A press is tried on every tenth count only, and not while a scene load is already pending.
    if (overFrames_ < kPanelFrames || overFrames_ % 10 != 0 || autopilot.run().sceneLoadPending()) return;
    World& world = autopilot.run().world();
    const SceneObject* panel = panel_.get();
    Button* b = nullptr;
    if (panel && panel->activeInHierarchy()) {
        // In order of preference: back to the level selection, then whatever is labelled NEXT,
        // then the main menu.
        b = ButtonFinder::byCall(world, "UIHelper.loadLevel", "\"LevelSelection\"", panel);
        if (!b) b = ButtonFinder::byLabel(world, "NEXT", panel);
        if (!b) b = ButtonFinder::byCall(world, "UIHelper.loadLevel", "\"MainMenu\"", panel);
    }
    if (b && ButtonFinder::press(*b)) {
        autopilot.progressed();
        return;
    }
    // Reached only when nothing was pressed. The count starts again from zero, so another round
    // waits out the panel delay before its first try.
    if (overFrames_ > kGiveUpFrames) {
        overFrames_ = 0;
        ScreenPilot::giveUp(autopilot);
    }
}

// Tried on every fifth step until a vehicle can be attached; everything built below depends on
// that vehicle's measurements.
bool YardPilot::begin(Autopilot& autopilot) {
    if (frames_ % 5 != 0) return false;
    World& world = autopilot.run().world();
    // "GO": the start panel puts the player in the truck.
    if (Button* go = ButtonFinder::byCall(world, "VehicalManager.ActivateVehicle"))
        if (ButtonFinder::press(*go)) autopilot.progressed();
    VehicleController* truck = world.findFirst<VehicleController>();
    if (!truck || !vehicle_.attach(truck->object())) return false;
    const SteeringLimits limits = vehicle_.steeringLimits(30);
    // The planner's circles a little wider than full lock: the tyres slip, and at
    // speed the wheels turn less.
    shape_ = TruckShape{.halfWidth = vehicle_.halfWidth(),
                        .halfLength = vehicle_.halfLength(),
                        .rearAxle = std::max(0.0f, -truck->rearWheel.z),
                        .turnRadius = limits.wheelbase / std::tan(0.8f * limits.maxSteerDeg / 57.29578f)};
    // Planner and follower must be built from the same shape_, after it is filled in, or the
    // planned path would not fit the truck that follows it.
    planner_ = ManoeuvrePlanner(shape_);
    follower_ = ManoeuvreFollower(shape_, FollowerSettings{.wheelbase = limits.wheelbase,
                                                           .maxSteerDeg = limits.maxSteerDeg,
                                                           .endKmh = kApproachEndKmh});
    // The static obstacles are read once, here; the loose blocks are set anew before each choice
    // and each plan.
    obstacles_ = YardObstacles::fromWorld(world);
    started_ = true;
    char buf[160];
    std::snprintf(buf, sizeof buf, "driving %s (turning circle %.1f m, rear axle %.1f m back)",
                  truck->object().path().c_str(), shape_.turnRadius, shape_.rearAxle);
    autopilot.log(buf);
    return true;
}

// An area counts only while it still wants blocks and its box collider is enabled. The first match
// is taken; null makes step() hold the truck.
RemoveIceObjective* YardPilot::currentArea(World& world) const {
    for (RemoveIceObjective* area : world.findAll<RemoveIceObjective>()) {
        const BoxCollider* box = area->object().getComponent<BoxCollider>();
        if (area->NumberOFBlockToRemove > 0 && box && box->isActiveAndEnabled()) return area;
    }
    return nullptr;
}

// Accepts any id, -1 included, so callers can test block_ without checking it first.
bool YardPilot::blockAlive(int id) const {
    if (id < 0 || size_t(id) >= blocks_.size()) return false;
    const SceneObject* b = blocks_[size_t(id)].get();
    return b && b->activeInHierarchy() && !b->destroyRequested();
}

// Has no check of its own: the id must have passed blockAlive() in the same step.
Vec3 YardPilot::blockAt(int id) const { return flat(blocks_[size_t(id)]->position()); }

std::vector<YardObstacles::Loose> YardPilot::looseBlocks(int without) const {
    std::vector<YardObstacles::Loose> out;
    // The id stays the index in blocks_, not the place in the result, so it still matches
    // PushLine::target when dead blocks are skipped.
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (int(i) != without && blockAlive(int(i))) out.push_back({{blockAt(int(i)), kBlockRadius}, int(i)});
    return out;
}

// Negative because the truck stops behind the block. With a half length of 3 m and the axle 1.5 m
// back it is -(3 + 0.65 + 1.5 + 0.3) = -5.45, which puts the nose 0.95 m from the block's centre,
// 0.3 m short of its face.
float YardPilot::endAlong() const { return -(shape_.halfLength + kBlockHalf + shape_.rearAxle + kGap); }

// Only the direction to the aim matters, not its distance; the line itself starts where the block
// lies now.
PushLine YardPilot::lineFor(int id, Vec3 aim) const {
    const Vec3 b = blockAt(id);
    return PushLine{.origin = b,
                    .dir = (flat(aim) - b).normalized(),
                    .endAlong = endAlong(),
                    .runIn = kRunIn,
                    .target = id};
}

std::vector<BlockOrder::Area> YardPilot::chain() const {
    std::vector<BlockOrder::Area> out;
    const SceneObject* o = area_.get();
    // The guard ends the walk after 64 objectives, should the next links form a loop.
    for (int guard = 0; o && guard < 64; ++guard) {
        const RemoveIceObjective* objective = o->getComponent<RemoveIceObjective>();
        const BoxCollider* box = o->getComponent<BoxCollider>();
        if (!objective) break;
        BlockOrder::Area a;
        a.centre = flat(box ? o->transformPoint(box->center) : o->position());
        a.u = flat(o->right()).normalized();
        a.v = flat(o->forward()).normalized();
        const Vec3 scale = o->lossyScale();
        // Half the collider's size in world scale; a mirrored (negative) scale must not give a
        // negative extent. Without a collider the area is taken as 9 m square.
        a.halfU = box ? 0.5f * box->size.x * std::fabs(scale.x) : 4.5f;
        a.halfV = box ? 0.5f * box->size.z * std::fabs(scale.z) : 4.5f;
        a.wanted = std::max(0, objective->NumberOFBlockToRemove);
        // Small areas draw the side aims in: with both halves at 4.5 m it is 0.55 * 4.5 = 2.475 m,
        // and larger ones stop at 2.5 m.
        a.aimAside = std::min(kAimAside, 0.55f * std::min(a.halfU, a.halfV));
        // An area that wants nothing more is left out, but the walk goes on through it to the
        // next.
        if (a.wanted > 0) out.push_back(a);
        if (objective->isLastObjective) break;
        o = objective->next.get();
    }
    return out;
}

bool YardPilot::pickBlock(Autopilot& autopilot) {
    const std::vector<BlockOrder::Area> areas = chain();
    std::vector<BlockOrder::Block> blocks;
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (blockAlive(int(i))) blocks.push_back({blockAt(int(i)), int(i)});
    // One that could not be reached is left for last, when there are others.
    if (blocks.size() > 1) std::erase_if(blocks, [&](const BlockOrder::Block& b) { return b.id == avoid_; });
    // Cleared at once, so a block is passed over for one choice only and can be picked again
    // afterwards.
    avoid_ = -1;
    if (areas.empty() || blocks.empty()) return false;
    const VehiclePose pose = vehicle_.pose();
    // Must come before choose(), whose callback tests run-ins against these obstacles.
    obstacles_.setLoose(looseBlocks());
    const BlockOrder order(shape_, kBlockHalf, endAlong(), kRunIn, [&](int id, Vec3 at, Vec3 dir) {
        return planner_.runInFree(obstacles_, lineFor(id, at + dir * 10));
    });
    // The cost is counted from the rear axle, the point the planner's poses describe, not from the
    // truck's centre.
    const BlockOrder::Choice c = order.choose(shape_.rearOf(pose.position, pose.forward), blocks, areas);
    if (!c.found) return false;
    block_ = c.block;
    area0_ = areas.front();
    failedPlans_ = 0;
    char buf[200];
    std::snprintf(buf, sizeof buf, "block %s for %s (%d to go here, %zu area(s) to fill, order cost %.0f m)",
                  blocks_[size_t(block_)]->path().c_str(), area_->path().c_str(), areas.front().wanted,
                  areas.size(), c.cost);
    autopilot.log(buf);
    return true;
}

// Looks for the cheapest way in and commits it: aim_, sidePush_, plannedBlock_ and the follower's
// steps. When nothing is found, the follower keeps its old steps and the caller decides whether to
// back off or change blocks.
bool YardPilot::planApproach(Autopilot& autopilot) {
    obstacles_.setLoose(looseBlocks());
    const VehiclePose pose = vehicle_.pose();
    const PlanPose rear = shape_.rearOf(pose.position, pose.forward);
    const Vec3 block = blockAt(block_);
    // Used for pushLength() alone, so it is built without the run-in test.
    const BlockOrder order(shape_, kBlockHalf, endAlong(), kRunIn);
    // Closer to things, for a block among others or by a wall.
    PlannerSettings close = planner_.settings();
    close.staticMargin = 0.2f;
    close.looseMargin = 0.1f;
    close.targetMargin = 0.3f;
    const ManoeuvrePlanner closePlanner(shape_, close);
    // Pushes into the area first; failing those (the block lies against a wall, with
    // no room behind it), a short push aside, along the wall, to free it.
    std::vector<Vec3> intoArea = BlockOrder::aimsFor(area0_, block), aside;
    const Vec3 toArea = (area0_.centre - block).normalized();
    for (float deg : {30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
        const float a = deg / 57.29578f;
        // Turns the direction to the area about the vertical: (0, 0, 1) turned by 90 degrees
        // becomes (1, 0, 0).
        const Vec3 d{toArea.x * std::cos(a) + toArea.z * std::sin(a), 0,
                     toArea.z * std::cos(a) - toArea.x * std::sin(a)};
        // Only along a way the block itself can go.
        bool clear = true;
        // Samples the way every 0.5 m up to 5 m, one metre past the push's end, and wants 1.22 m
        // from static things at each point.
        for (float t = 0.5f; t <= kSidePush + 1 && clear; t += 0.5f)
            clear = obstacles_.staticClearance(block + d * t) > kBlockRadius + 0.3f;
        // The aim lies 8 m off, twice the push's length, so the block is still well short of it
        // when the push ends and the direction stays well defined.
        if (clear) aside.push_back(block + d * (2 * kSidePush));
    }
    Manoeuvre best;
    float bestCost = 1e30f;
    bool side = false;
    // Attempts 0 and 1 push into the area with normal, then close margins; 2 and 3 do the same for
    // the aside aims. The first attempt with any result ends the search, so costs are compared
    // within one attempt only.
    for (int attempt = 0; attempt < 4 && !best.found; ++attempt) {
        side = attempt >= 2;
        const ManoeuvrePlanner& planner = attempt % 2 == 0 ? planner_ : closePlanner;
        for (Vec3 aim : side ? aside : intoArea) {
            Manoeuvre m = planner.plan(obstacles_, rear, pose.speedKmh, lineFor(block_, aim));
            if (!m.found) continue;
            // For a push into the area the length of the push counts too, so a short approach with
            // a long push can lose to a longer approach.
            const float cost =
                m.cost + (side ? 0 : order.pushLength(area0_, block, (aim - block).normalized()));
            if (cost < bestCost) {
                bestCost = cost;
                best = std::move(m);
                aim_ = aim;
            }
        }
    }
    char buf[200];
    if (!best.found) {
        std::snprintf(buf, sizeof buf, "no way in behind %s from (%.1f, %.1f)",
                      blocks_[size_t(block_)]->path().c_str(), pose.position.x, pose.position.z);
        autopilot.log(buf);
        return false;
    }
    sidePush_ = side;
    follower_.start(best.steps);
    plannedBlock_ = block;
    std::snprintf(buf, sizeof buf,
                  "approach: %d run(s), %.0f m, cost %.0f, %s (%.1f, %.1f), %d poses searched",
                  follower_.runs(), follower_.remaining(), best.cost, side ? "aside toward" : "aim", aim_.x,
                  aim_.z, best.expansions);
    autopilot.log(buf);
    return true;
}

DriveInputs YardPilot::push(const VehiclePose& pose, float dt, bool& abort) {
    const Vec3 fwd = flat(pose.forward).normalized();
    const Vec3 right = rightOf(fwd);
    const Vec3 centre = flat(pose.position);
    const PlanPose rear = shape_.rearOf(pose.position, pose.forward);
    const Vec3 block = blockAt(block_);
    const Vec3 dir = (aim_ - block).normalized();
    // The block seen from the truck: bx is its offset to the right, bz its distance ahead of the
    // nose. A block square against the blade has bz near 0.65.
    const float bx = (block - centre).dot(right);
    const float bz = (block - centre).dot(fwd) - shape_.halfLength;
    // The rear axle on toward a point beyond the block on the line to the aim, and a
    // turn under the block's side when it slides along the blade.
    const Vec3 q = block + dir * 3.0f - rear.position();
    const FollowerSettings& fs = follower_.settings();
    float steer = SteeringController::pursuitSteer(q.dot(right), q.dot(fwd), fs.wheelbase, fs.maxSteerDeg);
    // A block 0.5 m to the right adds 0.3 to the steering; the clamp keeps the sum within full
    // lock.
    steer = std::clamp(steer + 0.6f * bx, -1.0f, 1.0f);
    const float err = kPushKmh - pose.speedKmh;
    DriveInputs in{.throttle = 0, .steer = steer, .brake = 0};
    // Brakes above 23 km/h. Below that the throttle is 0 at 22 km/h, 0.25 at the target of 20, and
    // full from 14 down.
    if (err < -3)
        in.brake = 0.3f;
    else
        in.throttle = std::clamp(0.25f + err / 8, 0.0f, 1.0f);
    const bool offBlade = std::fabs(bx) > shape_.halfWidth - 0.2f;
    // Time off the blade must be unbroken: one step back on it starts the count from zero.
    offBlade_ = offBlade ? offBlade_ + dt : 0;
    // Gives up after 0.3 s off the blade, when the block's centre is over 0.5 m behind the nose or
    // 8 m ahead of it, or when the heading is more than about 45 degrees off the line.
    abort = offBlade_ > 0.3 || bz < -0.5f || bz > 8 || fwd.dot(dir) < 0.7f;
    return in;
}

DriveInputs YardPilot::backOff(const VehiclePose& pose, float dt, bool& done) {
    (void)dt;
    const Vec3 fwd = flat(pose.forward).normalized();
    const Vec3 front = flat(pose.position) + fwd * shape_.halfLength;
    const float clear = Vec3::distance(front, blockAt(block_)) - kBlockRadius;
    // At least half a second and 1.5 m of clearance, but 2.5 s at most, so a truck that cannot get
    // away still returns to planning.
    done = (phaseTime_ > 0.5 && clear > 1.5f) || phaseTime_ > 2.5;
    // Reverse throttle is cut beyond 8 km/h backwards and the truck rolls on.
    return {.throttle = pose.speedKmh < -8 ? 0.0f : -0.7f, .steer = 0, .brake = 0};
}

// Every phase change goes through here, so the timers that the phases test start from zero.
void YardPilot::setPhase(Phase p) {
    phase_ = p;
    phaseTime_ = 0;
    offBlade_ = 0;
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
    if (!started_ && !begin(autopilot)) return;
    RemoveIceObjective* area = currentArea(world);
    if (!area) {
        vehicle_.hold();
        return;
    }
    // A new area may want another tag, so the list is rebuilt and block_ dropped, as the old index
    // would point into a different list.
    if (area->object().ref() != area_) {
        area_ = area->object().ref();
        blocks_.clear();
        for (const Ref<SceneObject>& r : world.allObjects())
            if (const SceneObject* b = r.get(); b && b->compareTag(area->blockTagToRemove))
                blocks_.push_back(r);
        block_ = -1;
    }
    // Also true after a block was given up, as block_ is -1 then. A block that vanishes in
    // mid-push is replaced here, whatever the phase.
    if (!blockAlive(block_)) {
        block_ = -1;
        if (!pickBlock(autopilot)) {
            vehicle_.hold();
            return;
        }
        setPhase(Phase::Plan);
    }
    const VehiclePose pose = vehicle_.pose();
    const float dt = run.time().deltaTime;
    // Full brake unless a phase sets something else, which holds the truck during a step whose
    // plan failed.
    DriveInputs in{.throttle = 0, .steer = 0, .brake = 1};
    switch (phase_) {
    case Phase::Plan:
        if (planApproach(autopilot)) {
            failedPlans_ = 0;
            setPhase(Phase::Approach);
            in = follower_.update(pose, dt);
        } else if (++failedPlans_ >= kPlansPerBlock) {
            autopilot.log("trying another block");
            avoid_ = block_;
            block_ = -1;
        } else {
            // Backing off gives the next plan a different starting pose.
            setPhase(Phase::BackOff);
        }
        break;
    case Phase::Approach: {
        in = follower_.update(pose, dt);
        const auto status = follower_.status();
        // The plan ends behind the block's old place, so a shift of more than 0.5 m makes it
        // useless.
        const bool moved = Vec3::distance(blockAt(block_), plannedBlock_) > 0.5f;
        if (status == ManoeuvreFollower::Status::Stuck) {
            autopilot.log("stuck on the way in: backing off");
            setPhase(Phase::BackOff);
        } else if (status == ManoeuvreFollower::Status::Lost || (moved && phaseTime_ > 0.3)) {
            autopilot.log(moved ? "the block moved: planning again" : "off the way in: planning again");
            setPhase(Phase::Plan);
        } else if (status == ManoeuvreFollower::Status::Done ||
                   (follower_.onLastRun() && follower_.remaining() < 1.0f)) {
            setPhase(Phase::Push);
            pushFrom_ = blockAt(block_);
        }
        break;
    }
    // A push into the area has no end of its own: it lasts until it aborts, the block is gone, the
    // area changes or play is over. A side push also ends after 4 m, and planning then tries the
    // area again.
    case Phase::Push: {
        bool abort = false;
        in = push(pose, dt, abort);
        if (abort) {
            autopilot.log("the block left the line: backing off");
            setPhase(Phase::BackOff);
        } else if (sidePush_ && Vec3::distance(blockAt(block_), pushFrom_) > kSidePush) {
            autopilot.log("the block is off the wall: backing off");
            setPhase(Phase::BackOff);
        }
        break;
    }
    case Phase::BackOff: {
        bool done = false;
        in = backOff(pose, dt, done);
        if (done) setPhase(Phase::Plan);
        break;
    }
    }
    phaseTime_ += dt;
    vehicle_.apply(in);
    // The block is checked again because the plan phase may just have set block_ to -1, which
    // blockAt() cannot take.
    if (frames_ % 60 == 0 && blockAlive(block_)) {
        const Vec3 b = blockAt(block_);
        // In the order of Phase, whose value is the index; a new phase needs its name here.
        static const char* const names[] = {"planning", "on the way in", "pushing", "backing off"};
        char buf[200];
        std::snprintf(
            buf, sizeof buf, "truck (%.1f, %.1f) %.1f km/h, block (%.1f, %.1f), aim (%.1f, %.1f), %s",
            pose.position.x, pose.position.z, pose.speedKmh, b.x, b.z, aim_.x, aim_.z, names[int(phase_)]);
        autopilot.log(buf);
    }
}

} // namespace sc
