#pragma once
// Stand-ins for the rescue game's components, doing per frame what they do: a
// walker that sets its agent's destination every frame, hand IK that pins a hand
// and looks at a target, flashing lights, a driven ambulance counting its ring
// stays, and a HUD reading the radar.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Light.h"
#include "platform/math/Vec3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Radar.h"

namespace bench {

// Walks back and forth between two points, setting the destination every frame.
class WalkerStandIn : public sc::Component {
public:
    sc::Vec3 a, b;
    bool towardsB = true;
    void onFrame() override;
};

// Pins the left hand to `hand` and looks at `look` in the IK pass.
class HandIkStandIn : public sc::Component {
public:
    sc::Ref<sc::SceneObject> hand;
    sc::Ref<sc::SceneObject> look;
    void onIK(int layer) override;
};

// The twelve-step red/blue pattern at 20 steps per second of scaled time.
class LightsStandIn : public sc::Component {
public:
    std::vector<sc::Ref<sc::Light>> red, blue;
    void onFrame() override;

private:
    float timer_ = 0;
    int step_ = 0;
};

// Drives its object round a circle and counts the trigger stays it hears.
class AmbulanceStandIn : public sc::Component {
public:
    float radius = 20, speed = 8;
    long stays = 0, hits = 0;
    void onFrame() override;
    void onTriggerStay(const sc::Contact&) override { ++stays; }
    void onCollisionEnter(const sc::Contact&) override { ++hits; }

private:
    float angle_ = 0;
};

// Reads the minimap model every frame, as a drawn radar panel would.
class HudStandIn : public sc::Component {
public:
    sc::Ref<sc::Radar> radar;
    size_t seen = 0;
    void onFrame() override;
};

} // namespace bench
