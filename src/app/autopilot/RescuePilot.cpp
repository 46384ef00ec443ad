/*
 * Plays one rescue level frame by frame, from finding the vehicle to pressing a button on the end
 * panel. step() first gets start() to succeed, then asks over() on each frame and hands control to
 * leave() or drive(). While driving, pickGoal() chooses a marker and plan() turns it into a path
 * for steering_, which atGoal() follows until the vehicle should stand still. Once the vehicle is
 * frozen, whileFrozen() moves the goal into used_ and its ring into lastRing_, which drive() backs
 * out of after release. The order within drive() matters, since these methods pass their results
 * on through goal_, lastRing_ and steering_.
 */
#include "app/autopilot/RescuePilot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/ButtonFinder.h"
#include "menus/lvlcmplt.h"
#include "platform/core/Run.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "play/rescue/levelScript.h"
#include "play/rescue/navMesh.h"

namespace sc {

namespace {

constexpr int kSettleFrames = 3;     // the set-up's objects are switched on in its first frame
constexpr int kPanelFrames = 45;     // an end panel is read before "Next" is pressed
constexpr int kBriefFrames = 30;     // the instruction panel is read before its OK is pressed
constexpr int kGiveUpFrames = 240;   // no way out of the scene found: load the menu
constexpr double kWaitInside = 12;   // game seconds over a ring with nothing happening
constexpr double kWaitShallow = 1.5; // game seconds of a shallow stop before going deeper
constexpr double kReplanEvery = 2;   // unscaled seconds between plans off the path
constexpr float kOffPath = 4;        // metres
constexpr float kBoarding = 3;       // metres from a walker to its boarding point: about to board
const std::array<const char*, 4> kRingTags{"Ring", "ring", "Ring1", "ring1"};

// Height is ignored, so a marker floating above its ring still counts as being right over it.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool ringTag(const SceneObject& o) {
    for (const char* t : kRingTags)
        if (o.compareTag(t)) return true;
    return false;
}

// The path up to `length` metres along it (on the ground).
std::vector<Vec3> cut(const std::vector<Vec3>& path, float length) {
    // The path must have at least one point, as front() is read unchecked. For corners at 0, 10
    // and 15 m and a length of 12, the first leg leaves 2 m over, so the result is 0, 10, 12. A
    // length beyond the end gives back the whole path.
    std::vector<Vec3> out{path.front()};
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const float len = flatDistance(path[i], path[i + 1]);
        if (length <= len) {
            // A leg of almost no length is skipped here, since length / len would divide by nearly
            // zero.
            if (len > 1e-4f) out.push_back(path[i] + (path[i + 1] - path[i]) * (length / len));
            return out;
        }
        length -= len;
        out.push_back(path[i + 1]);
    }
    return out;
}

// False both when there is no such button and when the press fails, so callers change their state
// only on true and otherwise try again on a later frame.
bool pressCall(World& world, const char* call) {
    Button* b = ButtonFinder::byCall(world, call);
    return b && ButtonFinder::press(*b);
}

} // namespace

bool RescuePilot::used(const RadarMarker& m) const {
    for (const Ref<RadarMarker>& u : used_)
        if (u.get() == &m) return true;
    return false;
}

// The vehicle has to be attached before the route and the steering are made, because both take
// their measures from it. On failure nothing but the attach has been tried, so step() can simply
// call this again on the next frame.
bool RescuePilot::start(Autopilot& autopilot) {
    World& world = autopilot.run().world();
    levelScript* script = world.findFirst<levelScript>();
    if (!script || !vehicle_.attach(script->object())) return false;
    script_ = Ref<levelScript>(script);
    route_ = std::make_unique<VehicleRoute>(vehicle_.halfWidth());
    steering_ = SteeringController(vehicle_.steeringLimits(kCruiseKmh));
    autopilot.log("rescue set-up " + std::to_string(levelScript::level()) + ", driving " +
                  script->object().path());
    return true;
}

// ended_ latches the answer, so endPlay() is called at most once from here and later calls skip
// the search. The level-complete panel is looked for first and wins if both are showing.
bool RescuePilot::over(Autopilot& autopilot) {
    if (ended_) return true;
    World& world = autopilot.run().world();
    if (lvlcmplt* done = world.findFirst<lvlcmplt>()) {
        panel_ = done->object().ref();
        autopilot.endPlay(true);
    } else if (SceneObject* failed = script_ ? script_->levelfailImage.get() : nullptr;
               failed && failed->activeInHierarchy()) {
        panel_ = failed->ref();
        autopilot.endPlay(false, "the level-failed panel");
    } else {
        return false;
    }
    ended_ = true;
    return true;
}

RescuePilot::Goal RescuePilot::goalFor(World& world, RadarMarker& marker) const {
    const Vec3 at = marker.object().position();
    Goal g{.marker = Ref<RadarMarker>(&marker), .ring = std::nullopt, .point = at, .deep = false};
    // Starting at the reach makes this both the limit and the running minimum: of rings 9 m and 5
    // m away the second is kept, while one at 12 m or more is passed over and the goal stays at
    // the marker itself.
    float best = kRingReach;
    for (Collider* c : world.findAll<Collider>()) {
        if (!c->isTrigger || !c->takesPart() || !ringTag(c->object())) continue;
        RingVolume ring(c->object());
        const float d = flatDistance(ring.centre(), at);
        if (d < best) {
            best = d;
            g.ring = ring;
            g.point = ring.centre();
        }
    }
    return g;
}

bool RescuePilot::overRing(const RingVolume& ring, float grow) const {
    const VehiclePose p = vehicle_.pose();
    return ring.overlaps(p.position, p.forward, vehicle_.halfWidth(), vehicle_.halfLength(), grow);
}

// Runs on every unfrozen frame and plans only when the chosen marker changes. With nothing left to
// choose it empties goal_, and drive() then holds the vehicle.
void RescuePilot::pickGoal(Autopilot& autopilot) {
    World& world = autopilot.run().world();
    // The ring hides its marker as the ambulance comes in: it stays the goal while the
    // ambulance is over it, so that it is known as the ring to leave afterwards.
    if (goal_ && goal_->ring && overRing(*goal_->ring))
        if (const RadarMarker* m = goal_->marker.get(); !m || !m->show || !m->isActiveAndEnabled()) return;
    const uint64_t frame = autopilot.run().time().frameCount;
    const Vec3 here = vehicle_.pose().position;
    RadarMarker* best = nullptr;
    uint64_t bestSeen = 0;
    float bestDistance = 0;
    for (RadarMarker* m : world.findAll<RadarMarker>()) {
        if (!m->show || !m->isActiveAndEnabled() || used(*m)) continue;
        // try_emplace keeps the frame stored at the first sighting, so a marker seen again does
        // not become newer. If two were first seen at frame 3 and another at frame 900, the later
        // one wins; between the two, the nearer.
        const uint64_t seen = firstSeen_.try_emplace(m->slotId().packed(), frame).first->second;
        const float d = flatDistance(m->object().position(), here);
        if (!best || seen > bestSeen || (seen == bestSeen && d < bestDistance)) {
            best = m;
            bestSeen = seen;
            bestDistance = d;
        }
    }
    if (!best) {
        goal_.reset();
        return;
    }
    // Keeping the same goal preserves its deep flag and the time waited. Without this return both
    // would start over on each frame and the mesh would be rebuilt each time.
    if (goal_ && goal_->marker.get() == best) return;
    goal_ = goalFor(world, *best);
    waitedInside_ = 0;
    char at[48];
    std::snprintf(at, sizeof at, " at (%.1f, %.1f)", goal_->point.x, goal_->point.z);
    autopilot.log("destination " + best->object().path() + at + (goal_->ring ? "" : ", no ring near it"));
    plan(autopilot, true);
}

// rebuild is true only for a new goal; replanning towards the same one reuses the mesh already
// built.
void RescuePilot::plan(Autopilot& autopilot, bool rebuild) {
    if (!goal_) return;
    if (rebuild) route_->rebuild(autopilot.run().world());
    bool found = false;
    // If this path enters the ring at 20 m and the half-length is 3 m, it is cut at 20 - (3 - 2) =
    // 19 m, which puts the front at 22 m. When the vehicle is already nearer than that the cut is
    // held at 0. A deep goal keeps the full path to the ring's centre.
    std::vector<Vec3> path = route_->between(vehicle_.pose().position, goal_->point, &found);
    // The shallow stop: the centre where the front is kOverlap over the ring's edge.
    if (goal_->ring && !goal_->deep)
        if (std::optional<float> in = goal_->ring->entry(path))
            path = cut(path, std::max(0.0f, *in - (vehicle_.halfLength() - kOverlap)));
    steering_.setPath(std::move(path), true);
    lastPlan_ = autopilot.run().time().unscaledTime;
    // drive() compares backOffs() with this, so a count other than 0 asks for a new plan once
    // kReplanEvery has passed.
    backOffsPlanned_ = 0;
    if (rebuild)
        autopilot.log("route: " + std::to_string(steering_.path().size()) + " corners" +
                      (found ? "" : " (straight line: no mesh path)"));
}

void RescuePilot::whileFrozen(Autopilot& autopilot) {
    vehicle_.hold();
    World& world = autopilot.run().world();
    // goal_ is emptied inside, so this runs once per stop, on the first frozen frame. Clearing
    // synced_ allows one pause for the new outing.
    if (goal_) {
        const RadarMarker* m = goal_->marker.get();
        autopilot.log("frozen at " + (m ? m->object().path() : std::string("a destination")) +
                      ": the walker is out");
        used_.push_back(goal_->marker);
        lastRing_ = goal_->ring;
        goal_.reset();
        synced_ = false;
    }
    const Image* bar = script_->img.get();
    const bool refilling = bar && bar->object().activeInHierarchy();
    // While paused, each frame only waits for the bar to go inactive. paused_ is dropped only if
    // the resume press worked, so a failed press is repeated.
    if (paused_) {
        if (!refilling && pressCall(world, "imageScript.Resume")) {
            paused_ = false;
            synced_ = true;
            autopilot.log("resumed with the bar just completed");
        }
        return;
    }
    if (synced_ || !refilling) return;
    for (navMesh* walker : world.findAll<navMesh>()) {
        const SceneObject* cube = walker->cube.get();
        if (!cube || !cube->activeInHierarchy() ||
            flatDistance(walker->object().position(), cube->position()) > kBoarding)
            continue;
        if (pressCall(world, "imageScript.Pasue")) {
            paused_ = true;
            autopilot.log("paused: the walker is about to board while the bar refills");
        }
        return;
    }
}

// Needs goal_ to be set, and may empty it before returning.
void RescuePilot::atGoal(Autopilot& autopilot) {
    Run& run = autopilot.run();
    const VehiclePose pose = vehicle_.pose();
    const bool over = goal_->ring ? overRing(*goal_->ring) : flatDistance(pose.position, goal_->point) < 2;
    // Touching the ring is not enough to stop, or the vehicle would halt at first contact. It must
    // also have finished its path, be on a deep approach, or have its centre inside the ring.
    const bool stopHere =
        over && (steering_.arrived() || goal_->deep || (goal_->ring && goal_->ring->contains(pose.position)));
    if (!stopHere) {
        // The path ended short of the goal, so one full path to its point is planned. The deep
        // flag keeps this from repeating on each frame.
        if (steering_.arrived() && !goal_->deep) {
            goal_->deep = true;
            plan(autopilot, false);
        }
        vehicle_.apply(steering_.update(pose, run.time().deltaTime));
        return;
    }
    vehicle_.hold();
    // Only time spent almost at rest counts, so rolling to a stop does not use up the wait.
    if (std::fabs(pose.speedKmh) < 1) waitedInside_ += run.time().deltaTime;
    const Image* bar = script_->img.get();
    const bool filling = bar && bar->object().activeInHierarchy() && bar->fillAmount() > 0;
    if (!goal_->deep && !filling && waitedInside_ > kWaitShallow) {
        autopilot.log("no bar at the ring's edge; into its middle");
        goal_->deep = true;
        // The deeper stop gets the full kWaitInside, not what the shallow one left of it.
        waitedInside_ = 0;
        plan(autopilot, false);
    } else if (waitedInside_ > kWaitInside) {
        autopilot.log("nothing happened at this destination; going on");
        // The marker has to be put in used_ before the goal is emptied; otherwise pickGoal() could
        // choose it again on the next frame.
        used_.push_back(goal_->marker);
        goal_.reset();
    }
}

void RescuePilot::drive(Autopilot& autopilot) {
    Run& run = autopilot.run();
    // Checked before pickGoal(), so that whileFrozen() still finds the goal the vehicle was
    // stopped at.
    if (vehicle_.frozen()) return whileFrozen(autopilot);
    pickGoal(autopilot);
    if (!goal_) return vehicle_.hold();
    // Out of the ring just done first, straight back the way it came in.
    if (lastRing_) {
        if (overRing(*lastRing_, 0.3f)) return vehicle_.apply({.throttle = -1, .steer = 0, .brake = 0});
        // The path planned by pickGoal() may start from inside the ring, so a new one is made from
        // where the backing out ended.
        lastRing_.reset();
        plan(autopilot, false);
    }
    const double now = run.time().unscaledTime;
    if (now - lastPlan_ > kReplanEvery &&
        (steering_.offPath() > kOffPath || steering_.backOffs() != backOffsPlanned_))
        plan(autopilot, false);
    atGoal(autopilot);
    if (frames_ % 150 == 0) {
        const VehiclePose pose = vehicle_.pose();
        char buf[160];
        std::snprintf(buf, sizeof buf, "at (%.1f, %.1f) %.1f km/h, %.1f m to go, %.1f m off the path%s",
                      pose.position.x, pose.position.z, pose.speedKmh, steering_.remaining(),
                      steering_.offPath(), steering_.manoeuvring() ? ", manoeuvring" : "");
        autopilot.log(buf);
    }
}

void RescuePilot::leave(Autopilot& autopilot) {
    World& world = autopilot.run().world();
    ++overFrames_;
    if (vehicle_.attached()) vehicle_.hold();
    // Presses are tried on every tenth frame from the 50th on, the first multiple of ten past
    // kPanelFrames, and not while a scene load is pending.
    if (overFrames_ < kPanelFrames || overFrames_ % 10 != 0 || autopilot.run().sceneLoadPending()) return;
    const SceneObject* panel = panel_.get();
    Button* b = nullptr;
    if (panel && panel->activeInHierarchy()) {
        // Going on to the next level is preferred to the level list, and that to the ways home.
        // The search is kept to the panel first; the whole scene is tried only if it yields
        // nothing.
        b = ButtonFinder::byCall(world, "imageScript.Next", {}, panel);
        if (!b) b = ButtonFinder::byCall(world, "UIHelper.loadLevel", "\"LevelSelection\"", panel);
        if (!b) b = ButtonFinder::byLabel(world, "NEXT", panel);
        if (!b) b = ButtonFinder::byCall(world, "imageScript.Home", {}, panel);
        if (!b) b = ButtonFinder::byCall(world, "UIHelper.loadLevel", "\"MainMenu\"", panel);
    }
    if (!b) b = ButtonFinder::byCall(world, "imageScript.Next");
    if (!b) b = ButtonFinder::byCall(world, "imageScript.Home");
    // Given up while playing: the pause panel has the way home.
    if (!b && leaving_) b = ButtonFinder::byCall(world, "imageScript.Pasue");
    if (b && ButtonFinder::press(*b)) {
        autopilot.progressed();
        return;
    }
    if (overFrames_ > kGiveUpFrames) {
        // Starting the count again gives the fallback time to take effect before it is called once
        // more.
        overFrames_ = 0;
        ScreenPilot::giveUp(autopilot);
    }
}

// Setting ended_ makes over() return true without recording a result, so step() goes to leave().
// The count starts just short of kPanelFrames to skip the reading time, and with no panel set the
// buttons are sought in the whole scene.
void RescuePilot::giveUp(Autopilot& autopilot) {
    ended_ = leaving_ = true;
    overFrames_ = kPanelFrames - 1;
    panel_ = {};
    (void)autopilot;
}

// start() is retried on each frame from the third on, with its failure logged only once. The
// instruction button is tried from frame 33 until a press works or frame 240 has passed.
void RescuePilot::step(Autopilot& autopilot) {
    ++frames_;
    if (!started_) {
        if (frames_ < kSettleFrames) return;
        started_ = start(autopilot);
        if (!started_) {
            if (frames_ == kSettleFrames) autopilot.log("no levelScript vehicle in this scene yet");
            return;
        }
    }
    if (over(autopilot)) return leave(autopilot);
    // The brief only covers the view; the set-up runs behind it either way.
    if (!briefRead_ && frames_ >= kSettleFrames + kBriefFrames)
        briefRead_ = pressCall(autopilot.run().world(), "imageScript.Instruction") || frames_ > kGiveUpFrames;
    drive(autopilot);
}

} // namespace sc
