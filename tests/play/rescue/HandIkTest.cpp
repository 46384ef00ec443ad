/*
 * Checks two controllers that pin a character's hands and head to target objects through its
 * animator. Each test adds a controller, sets its targets and active flag, runs a frame and reads
 * the weights and positions back from the animator. One controller handles both hands and the
 * other only the left, and the head depends on its own target in both.
 */
#include <gtest/gtest.h>

#include "RescueFixture.h"
#include "platform/animation/Animator.h"
#include "play/rescue/IkController.h"
#include "play/rescue/ikController1.h"

namespace rescue::test {
namespace {

using sc::IKGoal;

class HandIkTest : public RescueFixture {
protected:
    // The targets stand at different places, so a mix-up of left, right and look would show. Only
    // the left one is turned, which gives its rotation check a value other than zero.
    HandIkTest() {
        character = &object("Medic");
        animator = &character->addComponent<sc::Animator>();
        left = &object("LeftHandle");
        left->setPosition({0.3f, 1, 0.5f});
        left->setEulerAngles({0, 90, 0});
        right = &object("RightHandle");
        right->setPosition({-0.3f, 1, 0.5f});
        look = &object("Look");
        look->setPosition({0, 1.6f, 4});
    }
    // Adds both weights of a hand: 2 means position and rotation are each fully applied at 1, and
    // 0 means both are released.
    float weights(IKGoal g) const {
        return animator->GetIKPositionWeight(g) + animator->GetIKRotationWeight(g);
    }

    sc::SceneObject* character = nullptr;
    sc::Animator* animator = nullptr;
    sc::SceneObject* left = nullptr;
    sc::SceneObject* right = nullptr;
    sc::SceneObject* look = nullptr;
};

TEST_F(HandIkTest, BothHandsAndTheHeadFollowTheirTargetsOnlyWhileActive) {
    IkController& ik = character->addComponent<IkController>();
    ik.leftHandObj = left->ref();
    ik.rightHandObj = right->ref();
    ik.lookObj = look->ref();
    ik.ikActive = true;
    run.frame();
    EXPECT_EQ(weights(IKGoal::LeftHand), 2.0f);
    EXPECT_EQ(weights(IKGoal::RightHand), 2.0f);
    EXPECT_EQ(animator->GetIKPosition(IKGoal::LeftHand), left->position());
    EXPECT_EQ(animator->GetIKPosition(IKGoal::RightHand), right->position());
    // Angles pass through a quaternion and back, so a small tolerance is needed.
    EXPECT_NEAR(animator->GetIKRotation(IKGoal::LeftHand).euler().y, 90.0f, 1e-3f);
    EXPECT_EQ(animator->lookAtWeight(), 1.0f);
    EXPECT_EQ(animator->lookAtPosition(), look->position());

    // The targets stay set, so the flag alone has to release everything. The weights were full in
    // the frame before and must be written back to 0.
    ik.ikActive = false;
    run.frame();
    EXPECT_EQ(weights(IKGoal::LeftHand), 0.0f);
    EXPECT_EQ(weights(IKGoal::RightHand), 0.0f);
    EXPECT_EQ(animator->lookAtWeight(), 0.0f);
}

TEST_F(HandIkTest, HandsNeedBothTargetsAndTheHeadItsOwn) {
    IkController& ik = character->addComponent<IkController>();
    ik.ikActive = true;
    ik.leftHandObj = left->ref();
    ik.rightHandObj = right->ref();
    run.frame();
    EXPECT_EQ(weights(IKGoal::RightHand), 2.0f) << "hands pinned without a look target";
    EXPECT_EQ(animator->lookAtWeight(), 0.0f) << "the head follows the animation";

    // The left hand was pinned in the previous frame, so losing the right target must release it
    // too, while the head now follows its new target.
    ik.rightHandObj = {};
    ik.lookObj = look->ref();
    run.frame();
    EXPECT_EQ(weights(IKGoal::LeftHand), 0.0f) << "one hand target alone pins nothing";
    EXPECT_EQ(animator->lookAtWeight(), 1.0f);
}

TEST_F(HandIkTest, OneHandedControllerPinsTheLeftHandOnly) {
    ikController1& ik = character->addComponent<ikController1>();
    ik.ikActive = true;
    ik.leftHandObj = left->ref();
    ik.lookObj = look->ref();
    // No right target is given, and the left hand is pinned all the same, unlike with the
    // two-handed controller.
    run.frame();
    EXPECT_EQ(weights(IKGoal::LeftHand), 2.0f);
    EXPECT_EQ(weights(IKGoal::RightHand), 0.0f);
    EXPECT_EQ(animator->GetIKPosition(IKGoal::LeftHand), left->position());
    EXPECT_EQ(animator->lookAtWeight(), 1.0f);
    ik.ikActive = false;
    run.frame();
    EXPECT_EQ(weights(IKGoal::LeftHand), 0.0f);
    EXPECT_EQ(animator->lookAtWeight(), 0.0f);
}

// The object has a controller that is active and has a target but no animator; the frame must pass
// without an error in the log.
TEST_F(HandIkTest, NothingHappensWithoutAnAnimator) {
    sc::SceneObject& plain = object("Plain");
    ikController1& ik = plain.addComponent<ikController1>();
    ik.ikActive = true;
    ik.leftHandObj = left->ref();
    run.frame();
    EXPECT_TRUE(log.capturedTexts(sc::LogLevel::Error).empty());
}

} // namespace
} // namespace rescue::test
