/*
 * Per-frame callbacks that walk, pose, flash, drive and count. They use sibling components and
 * references that the scene builder must set before the first frame, and carry their progress in
 * small fields.
 */
#include "RescueStandIns.h"

#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

namespace bench {

void WalkerStandIn::onFrame() {
    auto* agent = getComponent<sc::NavMeshAgent>();
    const sc::Vec3 target = towardsB ? b : a;
    const sc::Vec3 p = object().position();
    // Height is left out of the distance, and a turn takes effect in this same call.
    if (std::hypot(p.x - target.x, p.z - target.z) < 0.05f) towardsB = !towardsB;
    agent->setDestination(towardsB ? b : a);
}

void HandIkStandIn::onIK(int) {
    auto* animator = getComponent<sc::Animator>();
    animator->SetIKPositionWeight(sc::IKGoal::LeftHand, 1);
    animator->SetIKRotationWeight(sc::IKGoal::LeftHand, 1);
    animator->SetIKPosition(sc::IKGoal::LeftHand, hand->position());
    animator->SetIKRotation(sc::IKGoal::LeftHand, hand->rotation());
    animator->SetLookAtWeight(1);
    animator->SetLookAtPosition(look->position());
}

void LightsStandIn::onFrame() {
    timer_ -= run().time().deltaTime * 20.0f;
    if (timer_ <= 0) {
        timer_ = 1;
        step_ = step_ % 12 + 1;
    }
    const bool redOn = step_ == 1 || step_ == 3;
    const bool blueOn = step_ == 5 || step_ == 7;
    // Step 8 has already put all lights out, so steps 9 to 12 leave them alone.
    if (step_ > 8) return;
    for (auto& l : red) l->setEnabled(redOn);
    for (auto& l : blue) l->setEnabled(blueOn);
}

void AmbulanceStandIn::onFrame() {
    angle_ += speed / radius * run().time().deltaTime;
    object().setPosition({radius * std::cos(angle_), 1.0f, radius * std::sin(angle_)});
    // Converted to degrees; the minus sign keeps the long z side along the direction of travel.
    object().setEulerAngles({0, -angle_ * 57.29578f, 0});
}

void HudStandIn::onFrame() { seen += radar->markersInRange().size(); }

} // namespace bench
