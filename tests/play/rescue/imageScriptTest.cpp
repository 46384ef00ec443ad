/*
 * Drives imageScript, whose bar fills by 0.005 a frame while flage() is up and starts a cutscene
 * when full. The tests raise that flag and activate the bar as the vehicle would, run frames, and
 * check the bar, the persons, the camera and the destinations. levelScript::level() and variable()
 * choose the outcome, and a raised flag() holds the bar empty. These values are static, so they
 * are reached without an object and outlive a scene load. The remaining tests cover pausing and
 * the buttons that load scenes.
 */
#include <gtest/gtest.h>

#include "RescueFixture.h"

namespace rescue::test {
namespace {

class ImageScriptTest : public RescueRigFixture {
protected:
    ImageScriptTest() {
        // The base leaves the destinations off and the vehicle free of physics. Both are turned
        // round here, or hiding a destination and freezing the vehicle would change nothing a test
        // could see.
        for (int i = 0; i < 10; ++i) childOf(*destination, i).setActive(true);
        ambulance->getComponent<sc::Rigidbody>()->setKinematic(false);
    }
    // What the vehicle's triggers do on entering a ring: raise the fill flag, show the bar.
    void startBar() {
        imageScript::flage() = true;
        bar->object().setActive(true);
    }
    sc::SceneObject* followTarget() { return camera->getComponent<sc::SmoothFollow>()->target.get(); }
};

enum class Who { None, Person, Person1 };

// level and variable are the inputs, the rest is what one frame must bring about. variable matters
// only in some set-ups: in 3, the value 1 hides child 3 and keeps the fill, while 0 and 2 hide
// child 2 and empty the bar; in 1, the values 0 and 3 end alike.
struct FullBarCase {
    int level;
    int variable;
    int hiddenChild;
    Who shown;
    bool cameraOn;
    Who follow; // None: unchanged
    float fillAfter;
};

TEST_F(ImageScriptTest, FullBarFreezesTheAmbulanceAndStartsTheSetUpsCutscene) {
    const FullBarCase cases[] = {
        {1, 0, 0, Who::Person1, true, Who::Person1, 1}, {1, 3, 0, Who::Person1, true, Who::Person1, 1},
        {2, 0, 1, Who::Person, true, Who::None, 1},     {3, 1, 3, Who::Person, true, Who::None, 1},
        {3, 0, 2, Who::Person, true, Who::None, 0},     {3, 2, 2, Who::Person, true, Who::None, 0},
        {4, 2, 5, Who::Person1, true, Who::None, 1},    {4, 0, 4, Who::Person1, true, Who::Person1, 0},
        {5, 3, 6, Who::Person, true, Who::Person, 0},   {5, 5, 6, Who::Person, false, Who::None, 1},
        {5, 0, 6, Who::Person1, true, Who::Person1, 0}, {6, 1, 9, Who::Person, true, Who::None, 1},
        {6, 0, 9, Who::Person, true, Who::None, 0},
    };
    const auto who = [this](Who w) {
        // None maps to the object the camera followed before, so an untouched target is compared
        // like the others.
        return w == Who::Person ? person : w == Who::Person1 ? person1 : followed;
    };
    for (const FullBarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", variable " << c.variable);
        levelScript::level() = c.level;
        levelScript::variable() = c.variable;
        bar->setFillAmount(1); // one step from complete
        startBar();
        frames(1);

        EXPECT_FALSE(bar->object().activeSelf()) << "a full bar hides itself";
        EXPECT_TRUE(kinematic());
        std::vector<int> shown;
        for (int i = 0; i < 10; ++i)
            if (i != c.hiddenChild) shown.push_back(i);
        EXPECT_EQ(activeChildren(*destination), shown);
        EXPECT_TRUE(who(c.shown)->activeSelf());
        EXPECT_EQ(who(c.shown == Who::Person ? Who::Person1 : Who::Person)->activeSelf(), false);
        EXPECT_EQ(camera->activeSelf(), c.cameraOn);
        EXPECT_EQ(followTarget(), who(c.follow));
        EXPECT_EQ(bar->fillAmount(), c.fillAfter);

        // Back to the start for the next row.
        childOf(*destination, c.hiddenChild).setActive(true);
        person->setActive(false);
        person1->setActive(false);
        camera->setActive(false);
        camera->getComponent<sc::SmoothFollow>()->target = followed->ref();
        ambulance->getComponent<sc::Rigidbody>()->setKinematic(false);
    }
}

// The bar fills by a fixed amount per frame: at any frame time 200 frames fill it.
class ImageScriptFrameTimeTest : public RescueRigFixture, public ::testing::WithParamInterface<float> {
protected:
    // GoogleTest makes GetParam() usable in the constructor, so the frame time can reach the run
    // before it is created.
    ImageScriptFrameTimeTest() : RescueRigFixture(sc::RunConfig{.frameDt = GetParam()}) {
        for (int i = 0; i < 10; ++i) childOf(*destination, i).setActive(true);
        ambulance->getComponent<sc::Rigidbody>()->setKinematic(false);
    }
};

TEST_P(ImageScriptFrameTimeTest, FillsByAFixedAmountPerFrameWhateverTheFrameTime) {
    // Guards the comparison: if the parameter did not reach the run, both instances would use the
    // same frame time.
    ASSERT_FLOAT_EQ(run.config().frameDt, GetParam());
    levelScript::level() = 4;
    imageScript::flage() = true;
    bar->object().setActive(true);
    frames(100);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    EXPECT_TRUE(bar->object().activeSelf());
    // 199 frames give about 0.995 and leave the bar up. The two frames after that allow for
    // rounding in 200 added steps.
    frames(99);
    EXPECT_TRUE(bar->object().activeSelf());
    frames(2);
    EXPECT_FALSE(bar->object().activeSelf()) << "full after about 200 frames";
    EXPECT_TRUE(person1->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ImageScriptFrameTimeTest, ::testing::Values(1.0f / 60.0f, 0.05f));

TEST_F(ImageScriptTest, LeavingTheRingDropsTheFillAndReenteringStartsFromZero) {
    levelScript::level() = 2;
    startBar();
    frames(140);
    EXPECT_NEAR(bar->fillAmount(), 0.7f, 1e-4f);
    imageScript::flage() = false; // the vehicle left the ring
    frames(1);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_TRUE(log.contains("amount Zero..."));
    startBar();
    frames(1);
    // One step from zero; a bar that had resumed would read 0.705.
    EXPECT_NEAR(bar->fillAmount(), 0.005f, 1e-6f);
    EXPECT_FALSE(kinematic());
}

TEST_F(ImageScriptTest, BoardedPersonKeepsTheBarEmptyAndTheCameraOff) {
    levelScript::level() = 4;
    camera->setActive(true);
    imageScript::flag() = true;
    startBar();
    // Longer than the 200 frames a free bar needs to fill. The message counts below show that the
    // fill is reset on every one of these frames, not just once.
    frames(300);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(imageScript::flage());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(log.count("false nhi huwa...."), 300u);
    EXPECT_EQ(log.count("amount Zero..."), 300u);
    EXPECT_FALSE(kinematic());
}

TEST_F(ImageScriptTest, PauseResumeAndTheSceneButtons) {
    barScript->Pasue();
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_TRUE(pausePanel->activeSelf());
    barScript->Resume();
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_FALSE(pausePanel->activeSelf());

    barScript->Instruction();
    EXPECT_FALSE(texts->activeSelf()) << "closes the panel the instruction text sits in";
}

struct SceneButton {
    void (*press)(imageScript&);
    const char* scene;
    bool clearsFlag;
};

class ImageScriptButtonTest : public ImageScriptTest, public testing::WithParamInterface<SceneButton> {};

TEST_P(ImageScriptButtonTest, LoadsItsSceneWithTimeRunningBehindTheLoadingOverlay) {
    const SceneButton& b = GetParam();
    // Pausing first makes the time scale 0, so the 1 checked below must come from the button.
    barScript->Pasue();
    imageScript::flag() = true;
    b.press(*barScript);
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(imageScript::flag(), !b.clearsFlag);
    // The new scene is in place after a frame, so the overlay is checked before it and the scene
    // name after it.
    run.frame();
    EXPECT_EQ(run.activeSceneName(), b.scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImageScriptButtonTest,
                         testing::Values(SceneButton{[](imageScript& s) { s.Restart(); }, "GamePlay", true},
                                         SceneButton{[](imageScript& s) { s.Home(); }, "MainMenu", false},
                                         SceneButton{[](imageScript& s) { s.Next(); }, "LevelSelection",
                                                     false}));

TEST_F(ImageScriptTest, FlagsStartAsTheRunStartsAndOutliveSceneLoads) {
    EXPECT_TRUE(imageScript::flage());
    EXPECT_FALSE(imageScript::flag());
    // Both flags are turned from their starting values, so a load that reset them would be
    // noticed.
    imageScript::flag() = true;
    imageScript::flage() = false;
    run.loadScene("GamePlay");
    run.frame();
    EXPECT_TRUE(imageScript::flag());
    EXPECT_FALSE(imageScript::flage());
}

} // namespace
} // namespace rescue::test
