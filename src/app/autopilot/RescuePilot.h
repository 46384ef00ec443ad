#pragma once
// A rescue level ("GamePlay"): drive the ambulance to the destination the minimap
// shows, stop in its ring until the progress bar has filled (the game then freezes
// the ambulance while the walker goes out), wait, and go on to the next destination
// shown, until the level-complete or the level-failed panel shows; then press
// "Next" (or the way home) on it.
//
// Destinations: RadarMarkers whose `show` is set on an active object, newest first;
// one the ambulance has been frozen at is done, even when the game leaves it shown.
// The ring of a destination is the nearest trigger volume tagged "Ring", "ring",
// "Ring1" or "ring1" within kRingReach of its marker. Routes come from a
// vehicle-size navigation mesh rebuilt for every new destination (the set-up's
// people and bystanders are obstacles).
//
// The stop is shallow: the front kOverlap metres over the ring's edge. While the
// ambulance stands frozen and overlaps the ring, the ring goes on refilling the bar
// (it completes every 200 frames), and a completion that comes after the walker has
// boarded freezes the ambulance for good. So two things keep the way out open:
//  - when a walker coming back is about to board and the bar is refilling, the pilot
//    pauses the game until the bar completes, then resumes: the bar counts per frame
//    and the walker in game time, so the next completion is a full bar away;
//  - once released it backs straight out of the ring before heading on.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/autopilot/DrivenVehicle.h"
#include "app/autopilot/RingVolume.h"
#include "app/autopilot/ScreenPilot.h"
#include "app/autopilot/SteeringController.h"
#include "app/autopilot/VehicleRoute.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class levelScript;

namespace sc {

class RadarMarker;
class World;

class RescuePilot : public ScreenPilot {
public:
    static constexpr float kRingReach = 12; // metres from a marker to its ring
    static constexpr float kCruiseKmh = 45;
    static constexpr float kOverlap = 2.0f; // metres of the front over the ring's edge

    void step(Autopilot& autopilot) override;
    void giveUp(Autopilot& autopilot) override;

private:
    struct Goal {
        Ref<RadarMarker> marker;
        std::optional<RingVolume> ring; // none: stop at the marker itself
        Vec3 point;
        bool deep = false; // stop at the ring's centre (the shallow stop did not reach it)
    };

    bool start(Autopilot& autopilot);
    // True once the level is over; records the result the first time.
    bool over(Autopilot& autopilot);
    void pickGoal(Autopilot& autopilot);
    Goal goalFor(World& world, RadarMarker& marker) const;
    bool overRing(const RingVolume& ring, float grow = 0) const;
    void plan(Autopilot& autopilot, bool rebuild);
    void drive(Autopilot& autopilot);
    void whileFrozen(Autopilot& autopilot);
    void atGoal(Autopilot& autopilot);
    void leave(Autopilot& autopilot);
    bool used(const RadarMarker& m) const;

    DrivenVehicle vehicle_;
    Ref<levelScript> script_;
    std::unique_ptr<VehicleRoute> route_;
    SteeringController steering_;
    std::optional<Goal> goal_;
    std::optional<RingVolume> lastRing_; // the ring of the destination last done
    std::vector<Ref<RadarMarker>> used_;
    std::unordered_map<uint64_t, uint64_t> firstSeen_; // marker slot -> frame
    Ref<SceneObject> panel_;                           // the end panel once shown
    int frames_ = 0;
    int overFrames_ = 0;
    bool started_ = false;
    bool briefRead_ = false; // the instruction panel's OK pressed, as a player does
    bool ended_ = false;
    bool leaving_ = false;
    bool paused_ = false;     // paused to let the bar complete
    bool synced_ = false;     // the bar was brought in step for this outing
    double waitedInside_ = 0; // game seconds over the ring, not frozen
    double lastPlan_ = 0;     // unscaled
    int backOffsPlanned_ = 0;
};

} // namespace sc
