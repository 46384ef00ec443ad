#include "platform/view/StandingFigure.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace sc {

namespace {

using B = HumanBone;

// Lying on the back: turned so the rig's up runs along the object's +z and its face
// looks up, the body centred on the object, its back just above the ground.
constexpr float kLyingHeight = 0.12f;
constexpr float kHalfHeight = 0.9f;

} // namespace

void StandingFigure::describe(Fields<StandingFigure>& f) {
    f.field("pose", &StandingFigure::pose).field("lookAt", &StandingFigure::lookAt);
}

template <> void registerType<StandingFigure>() { addType<StandingFigure>("StandingFigure"); }

const HumanoidRig& StandingFigure::posed() {
    const SceneObject& o = object();
    const Quat turn = o.rotation();
    // The pose depends only on the object's place and the fields: a figure that has not
    // moved keeps last frame's rig, so a still crowd costs no IK and leaves the picture
    // unchanged (the renderer reuses an unchanged picture).
    const Key key{o.position(), turn, pose, lookAt};
    if (posedOnce_ && key == key_) return rig_;
    key_ = key;
    posedOnce_ = true;
    if (pose == FigurePose::Lying) {
        const Quat onBack = turn * Quat::fromEuler({-90, 180, 0});
        rig_.pose({}, o.position() + turn * Vec3{0, kLyingHeight, -kHalfHeight}, onBack);
        return rig_;
    }
    rig_.pose({}, o.position(), turn);

    const Vec3 right = turn * Vec3{1, 0, 0}, up{0, 1, 0}, ahead = turn * Vec3{0, 0, 1};
    const Vec3 hips = rig_.bone(B::Hips).position, chest = rig_.bone(B::Chest).position;
    const Vec3 head = rig_.bone(B::Head).position;
    const Vec3 leftShoulder = rig_.bone(B::LeftUpperArm).position;
    const Vec3 rightShoulder = rig_.bone(B::RightUpperArm).position;
    const auto reach = [this](IKGoal hand, Vec3 at) {
        rig_.reachHand(hand, at, 1.0f, Quat::identity(), 0.0f);
    };
    switch (pose) {
    case FigurePose::HandsOnHips:
        reach(IKGoal::LeftHand, hips - right * 0.2f + up * 0.08f + ahead * 0.02f);
        reach(IKGoal::RightHand, hips + right * 0.2f + up * 0.08f + ahead * 0.02f);
        break;
    case FigurePose::ArmsCrossed:
        reach(IKGoal::LeftHand, chest + right * 0.12f + ahead * 0.17f - up * 0.02f);
        reach(IKGoal::RightHand, chest - right * 0.12f + ahead * 0.2f + up * 0.02f);
        break;
    case FigurePose::Wave: reach(IKGoal::RightHand, rightShoulder + up * 0.42f + right * 0.26f); break;
    case FigurePose::Phone: reach(IKGoal::RightHand, head + right * 0.11f + ahead * 0.02f + up * 0.1f); break;
    case FigurePose::Point: reach(IKGoal::LeftHand, leftShoulder + ahead * 0.55f + up * 0.05f); break;
    case FigurePose::Stand:
    case FigurePose::Lying: break;
    }
    // Each looks a little aside of the watched point, by its place, so a crowd does not
    // stare as one.
    const float drift = std::sin(o.position().x * 1.7f + o.position().z) * 0.8f;
    rig_.lookAt(o.position() + turn * (lookAt + Vec3{drift, 0, 0}), 1.0f);
    return rig_;
}

} // namespace sc
