/*
 * Steps an Animator through whole frames of a Run and checks its bool parameters, IK pass, walk
 * cycle and poses. The fixture owns the log, the run and a shared trace; IkProbe sits on the same
 * object as the Animator and appends to that trace as its callbacks fire. Pose tests set
 * parameters, goals or positions first, step a frame, and only then read the bones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationService.h"
#include "platform/animation/Animator.h"
#include "platform/core/Run.h"
#include "platform/core/Sequence.h"
#include "platform/core/Value.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

// Writes the moments it sees into a shared list; its IK callback may act on the animator.
class IkProbe : public Component {
public:
    // Borrowed from the test and dereferenced without a check, so it must be set before the first
    // frame runs.
    std::vector<std::string>* trace = nullptr;
    // May stay empty, in which case the IK callback only leaves its trace. Tests capture locals by
    // reference here, so those locals have to outlive the frames that are run.
    std::function<void(Animator&)> ik;
    void onFrame() override {
        trace->push_back("frame");
        // A new sequence starts every frame and ends one frame later, so from the second frame on
        // each frame resumes the one started before it.
        startSequence(resumeNextFrame());
    }
    void onIK(int layer) override {
        trace->push_back("ik" + std::to_string(layer));
        // The Animator is looked up on the probe's own object, so a probe with a callback set
        // needs one beside it.
        if (ik) ik(*getComponent<Animator>());
    }

private:
    Sequence resumeNextFrame() {
        co_await WaitFrame{};
        trace->push_back("sequence");
    }
};

// Finds no object for any reference. That is enough for bool parameters, whose JSON values name no
// objects.
struct NoRefs : ValueResolver {
    Ref<SceneObject> resolveObject(std::string_view) override { return {}; }
};

struct AnimatorTest : ::testing::Test {
    // Declared before the run, which is built with it; members are destroyed in reverse order, so
    // the log also outlives the run.
    Log log;
    sc::Run run{log};
    std::vector<std::string> trace;
    AnimatorTest() {
        log.setConsole(false);
        log.setCapture(true);
    }
    SceneObject& character(const char* name = "Medic") {
        SceneObject& o = run.world().createObject(name);
        o.addComponent<Animator>();
        return o;
    }
};

TEST_F(AnimatorTest, BoolParametersReadBackAndDefaultToFalse) {
    Animator& a = *character().getComponent<Animator>();
    EXPECT_FALSE(a.GetBool("trigger"));
    a.SetBool("trigger", true);
    // Setting false still creates an entry, which is why two parameters are counted below. The
    // reads of unset names, including "Trigger", add none.
    a.SetBool("triggr", false);
    EXPECT_TRUE(a.GetBool("trigger"));
    EXPECT_FALSE(a.GetBool("triggr"));
    EXPECT_FALSE(a.GetBool("Trigger")) << "names are case-sensitive";
    EXPECT_EQ(a.parameters().size(), 2u);
}

// What a scene and the driver's query and set reach: "param:NAME" reads GetBool and
// writes SetBool, so a value set either way reads back the other.
TEST_F(AnimatorTest, ParamFieldsReadAndWriteTheBoolParameters) {
    Animator& a = *character().getComponent<Animator>();
    NoRefs refs;
    JsonDocument yes;
    ASSERT_TRUE(yes.parse("true"));
    // The field resolves from its prefix and name alone, before any parameter of that name exists.
    auto triggr = a.type().resolveField("param:triggr");
    ASSERT_TRUE(triggr.has_value());
    EXPECT_EQ(triggr->get(a), "false") << "a parameter never set reads false";
    EXPECT_TRUE(a.parameters().empty()) << "reading does not create it";
    EXPECT_EQ(triggr->set(a, yes.root(), refs), "");
    EXPECT_TRUE(a.GetBool("triggr"));
    a.SetBool("trigger", true);
    EXPECT_EQ(a.type().resolveField("param:trigger")->get(a), "true");
    JsonDocument word;
    ASSERT_TRUE(word.parse("\"yes\""));
    EXPECT_NE(triggr->set(a, word.root(), refs), "") << "a parameter takes bools only";
    // A refused value leaves the parameter as it was: still true from the earlier set.
    EXPECT_TRUE(a.GetBool("triggr"));
}

TEST_F(AnimatorTest, IkPassRunsAfterUpdateAndSequencesEveryFrame) {
    SceneObject& o = character();
    IkProbe& p = o.addComponent<IkProbe>();
    p.trace = &trace;
    // Frame 1 leaves only "frame" and "ik0", because the sequence it starts is suspended until the
    // next frame.
    run.frame();
    run.frame();
    // Frame 2: the update phase, then the sequence started in frame 1, then the IK pass.
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "ik0", "frame", "sequence", "ik0"}));
}

TEST_F(AnimatorTest, NoIkCallbacksWithoutAnActiveEnabledAnimator) {
    SceneObject& o = character();
    IkProbe& p = o.addComponent<IkProbe>();
    p.trace = &trace;
    SceneObject& plain = run.world().createObject("NoAnimator");
    IkProbe& q = plain.addComponent<IkProbe>();
    // Both probes share one trace, so a stray callback on the object without an animator would
    // show up in the counts.
    q.trace = &trace;
    o.getComponent<Animator>()->setEnabled(false);
    run.frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "ik0"), 0);
    o.getComponent<Animator>()->setEnabled(true);
    // Drops the entries of the disabled frame, so the count covers one frame: 1 is the animator's
    // object alone, 2 would mean the other object was called too.
    trace.clear();
    run.frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "ik0"), 1) << "only the object with the animator";
}

TEST_F(AnimatorTest, GoalsSetInTheIkPassMoveTheHandAndLastOneFrame) {
    SceneObject& o = character();
    IkProbe& p = o.addComponent<IkProbe>();
    p.trace = &trace;
    const Vec3 goal{-0.25f, 1.1f, 0.35f};
    bool active = true;
    Vec3 animatedHand;
    p.ik = [&](Animator& a) {
        // Read before any goal is set, and again on every pass, so it holds the hand position from
        // animation alone.
        animatedHand = a.GetBoneTransform(HumanBone::LeftHand).position;
        if (!active) return;
        a.SetIKPositionWeight(IKGoal::LeftHand, 1);
        a.SetIKRotationWeight(IKGoal::LeftHand, 1);
        a.SetIKPosition(IKGoal::LeftHand, goal);
        a.SetIKRotation(IKGoal::LeftHand, Quat::fromEuler({0, 90, 0}));
    };
    run.frame();
    Animator& a = *o.getComponent<Animator>();
    EXPECT_LT(Vec3::distance(a.GetBoneTransform(HumanBone::LeftHand).position, goal), 1e-4f);
    EXPECT_GT(Vec3::distance(animatedHand, goal), 0.3f) << "callbacks read the pose before IK";
    // The dot product of two unit quaternions is near 1 when they describe the same rotation with
    // the same sign.
    EXPECT_GT(a.GetBoneTransform(HumanBone::LeftHand).rotation.dot(Quat::fromEuler({0, 90, 0})), 0.9999f);

    // Weights are per pass: a callback that sets nothing leaves the animated hand.
    active = false;
    // This frame also refreshes animatedHand. With no weight set, the final hand must equal it
    // exactly, so no tolerance is needed.
    run.frame();
    EXPECT_EQ(a.GetIKPositionWeight(IKGoal::LeftHand), 0.0f);
    EXPECT_EQ(a.GetBoneTransform(HumanBone::LeftHand).position, animatedHand);
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadOnlyWithWeight) {
    SceneObject& o = character();
    IkProbe& p = o.addComponent<IkProbe>();
    p.trace = &trace;
    const Vec3 target{3.0f, 1.7f, 3.0f}; // 45 degrees to the right, within the limit
    float weight = 0;
    p.ik = [&](Animator& a) {
        a.SetLookAtPosition(target);
        a.SetLookAtWeight(weight);
    };
    run.frame();
    Animator& a = *o.getComponent<Animator>();
    // The target is set in this frame too; with weight 0 the head must not turn at all.
    EXPECT_EQ(a.GetBoneTransform(HumanBone::Head).rotation * Vec3::forward(), Vec3::forward());
    weight = 1;
    run.frame();
    const BonePose head = a.GetBoneTransform(HumanBone::Head);
    const Vec3 facing = head.rotation * Vec3::forward();
    // The direction is taken from the head's own position, not the object's origin. A dot product
    // above 0.9999 means less than about 0.8 degrees off.
    EXPECT_GT(facing.dot((target - head.position).normalized()), 0.9999f);
}

TEST_F(AnimatorTest, WalkCycleFollowsTheObjectsMotionInScaledTime) {
    SceneObject& o = character();
    Animator& a = *o.getComponent<Animator>();
    run.frame();
    // The object has not moved from the origin yet, so this world position is also the foot's
    // offset from the object.
    const Vec3 restFoot = a.GetBoneTransform(HumanBone::LeftFoot).position;
    EXPECT_EQ(a.walkAmount(), 0.0f);

    // 1.5 m/s along +z: a full stride, the feet leave their rest places.
    float maxSwing = 0;
    for (int i = 0; i < 30; ++i) {
        // Moves 0.025 m per frame, which over a step of 1/60 s is the 1.5 m/s expected below.
        o.setPosition(o.position() + Vec3{0, 0, 1.5f / 60.0f});
        run.frame();
        const Vec3 foot = a.GetBoneTransform(HumanBone::LeftFoot).position - o.position();
        // Keeps the peak over all 30 frames, since a swinging foot can be close to its rest place
        // in any single one.
        maxSwing = std::max(maxSwing, std::abs(foot.z - restFoot.z));
    }
    EXPECT_NEAR(a.measuredSpeed(), 1.5f, 1e-3f);
    EXPECT_NEAR(a.walkAmount(), 1.0f, 1e-4f);
    EXPECT_GT(maxSwing, 0.15f);

    // Paused: the phase holds even if something moves the object.
    run.setTimeScale(0);
    const float phase = a.walkPhase();
    o.setPosition(o.position() + Vec3{0, 0, 1});
    run.frame();
    EXPECT_EQ(a.walkPhase(), phase);

    // Standing still again: the stride goes to 0 and the feet come back.
    run.setTimeScale(1);
    run.frame();
    run.frame();
    EXPECT_EQ(a.walkAmount(), 0.0f);
    // The object now stands near z 1.75 (30 steps of 0.025 plus the 1 m jump), so subtracting its
    // position brings rounding and the check needs a tolerance.
    EXPECT_LT(Vec3::distance(a.GetBoneTransform(HumanBone::LeftFoot).position - o.position(), restFoot),
              1e-4f);
}

TEST_F(AnimatorTest, ParametersChooseThePose) {
    SceneObject& o = character();
    Animator& a = *o.getComponent<Animator>();
    run.frame();
    const Vec3 standHand = a.GetBoneTransform(HumanBone::RightHand).position;
    const float standHips = a.GetBoneTransform(HumanBone::Hips).position.y;

    a.SetBool("trigger", true); // pick-up: crouch, hands down in front
    run.frame();
    EXPECT_LT(a.GetBoneTransform(HumanBone::Hips).position.y, standHips - 0.2f);
    EXPECT_GT(a.GetBoneTransform(HumanBone::RightHand).position.z, standHand.z + 0.3f);
    EXPECT_GT(a.GetBoneTransform(HumanBone::Head).position.z, 0.1f) << "leaning forward";

    // Cleared before the next parameter is set, so the test does not depend on which pose wins
    // when both are true.
    a.SetBool("trigger", false);
    a.SetBool("triggr", true); // carry: standing, forearms forward at the waist
    run.frame();
    // A single frame takes the hips all the way back to standing height.
    EXPECT_FLOAT_EQ(a.GetBoneTransform(HumanBone::Hips).position.y, standHips);
    const Vec3 hand = a.GetBoneTransform(HumanBone::RightHand).position;
    EXPECT_GT(hand.z, standHand.z + 0.3f);
    EXPECT_GT(hand.y, standHand.y + 0.2f);
}

} // namespace
