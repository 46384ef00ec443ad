/*
 * Checks an objective that counts down tagged blocks entering its volume and is achieved when the
 * last one arrives. NumberOFBlockToRemove is both the starting amount and the number still due, so
 * tests read it back to follow progress. Achievement closes the volume, hides the contents, shows
 * the next objective and raises the completion event once. Each test sets the count through
 * start(), then passes contacts in with enter(), and the fixture counts both events as they are
 * raised.
 */
#include <vector>

#include "ObjectivesFixture.h"
#include "platform/core/Contact.h"
#include "platform/physics/BoxCollider.h"
#include "play/objectives/RemoveIceObjective.h"

namespace {

// An objective with its trigger volume and an area container of two contents, a
// successor objective (hidden) and blocks to bring. Contacts are handed to the
// objective directly, as the physics service would after a step.
struct RemoveIceObjectiveTest : ObjectivesFixture {
    sc::SceneObject& area = make("Area1");
    RemoveIceObjective& objective = area.addComponent<RemoveIceObjective>();
    sc::BoxCollider& volume = area.addComponent<sc::BoxCollider>();
    sc::SceneObject& contents = make("Contents", &area);
    sc::SceneObject& ice1 = make("Ice1", &contents);
    sc::SceneObject& ice2 = make("Ice2", &contents);
    sc::SceneObject& nextArea = make("Area2");
    // These count events from any objective, since the subscriptions are to events shared by the
    // type; the tests run one objective at a time.
    int triggered = 0;
    int completed = 0;

    RemoveIceObjectiveTest() {
        volume.isTrigger = true;
        objective.next = nextArea.ref();
        // The contents are switched on under a still inactive area, so that finding them off later
        // proves the objective hid them. The next area stays hidden for the opposite reason.
        for (sc::SceneObject* o : {&contents, &ice1, &ice2}) show(*o);
        LevelObject::Objective_triggered().subscribe([this](sc::Ref<sc::SceneObject>) { ++triggered; });
        LevelObject::Objective_Complete().subscribe([this](sc::Ref<sc::SceneObject>) { ++completed; });
    }
    void start(int blocks) {
        // Set before the area is first shown, because TotalBlocks takes its value from this count
        // at the start.
        objective.NumberOFBlockToRemove = blocks;
        show(area);
        frames();
    }
    sc::SceneObject& block(const std::string& name, const std::string& tag = "block") {
        sc::SceneObject& o = make(name);
        o.setTag(tag);
        show(o);
        return o;
    }
    // Copies reference, name and tag from the object, so the tag set in block() is the one the
    // objective sees.
    void enter(sc::SceneObject& o) {
        sc::Contact c;
        c.other = o.ref();
        c.otherName = o.name();
        c.otherTag = o.tag();
        objective.onTriggerEnter(c);
    }
    // Requires both pieces of ice to be off themselves, the volume closed and the successor shown,
    // while the area object stays active. The container between them is not checked.
    bool achieved() const {
        return nextArea.activeSelf() && !volume.enabled() && !ice1.activeSelf() && !ice2.activeSelf() &&
               area.activeSelf();
    }
};

TEST_F(RemoveIceObjectiveTest, CountsTaggedBlocksAndAchievesOnTheLast) {
    start(3);
    EXPECT_EQ(objective.TotalBlocks, 3);
    sc::SceneObject& b1 = block("B1");
    sc::SceneObject& b2 = block("B2");
    sc::SceneObject& b3 = block("B3");
    sc::SceneObject& stranger = block("Car", "Player");
    sc::SceneObject& nearly = block("B4", "Block");

    // The count goes from 3 to 2 with B1, stays there for the two objects with other tags, and
    // reaches 1 with B2, while each of the four entries raises the trigger event.
    enter(b1);
    enter(stranger);
    enter(nearly);
    enter(b2);
    EXPECT_EQ(objective.NumberOFBlockToRemove, 1);
    EXPECT_EQ(triggered, 4) << "every entry while blocks remain, counted or not";
    EXPECT_TRUE(b1.destroyRequested());
    EXPECT_FALSE(stranger.destroyRequested());
    EXPECT_FALSE(nearly.destroyRequested()) << "the tag compares case-sensitively";
    EXPECT_FALSE(achieved());

    // The entry that brings the count to zero raises completion instead of the trigger event, so
    // the trigger count stays at 4.
    enter(b3);
    EXPECT_TRUE(b3.destroyRequested());
    EXPECT_EQ(triggered, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(achieved());
    EXPECT_EQ(lines("RemoveIceObjective --> calling base.ObjectiveCompleted()"), 1u);
    EXPECT_EQ(lines("child name:Contents"), 2u);
    EXPECT_EQ(lines("LevelObject --> ObjectiveCompleted()"), 1u);
}

// Entries reported after the volume closed (the same physics step) are not seen.
TEST_F(RemoveIceObjectiveTest, AClosedVolumeSeesNothingMore) {
    start(1);
    sc::SceneObject& b1 = block("B1");
    sc::SceneObject& b2 = block("B2");
    enter(b1);
    // B1 has already closed the volume, so this entry must neither complete the objective again
    // nor destroy B2.
    enter(b2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(b2.destroyRequested());
}

// With nothing left to count, the tag is not asked for: the first entry achieves the objective,
// and the object that entered is kept.
TEST_F(RemoveIceObjectiveTest, ACountOfZeroIsAchievedByTheFirstEntryOfAnyTag) {
    start(0);
    sc::SceneObject& stranger = block("Car", "Player");
    enter(stranger);
    EXPECT_TRUE(achieved());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(stranger.destroyRequested());
}

TEST_F(RemoveIceObjectiveTest, ANegativeCountOnlyEverTriggers) {
    start(-2);
    // These blocks carry the right tag, but a count below zero is never reduced and never reaches
    // the achieved state.
    for (int i = 0; i < 3; ++i) enter(block("B" + std::to_string(i)));
    EXPECT_EQ(triggered, 3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(objective.NumberOFBlockToRemove, -2);
}

TEST_F(RemoveIceObjectiveTest, TheLastObjectiveHasNoSuccessorToShow) {
    // An empty reference only skips the step of showing a successor; the volume still closes and
    // completion is still reported.
    objective.next = {};
    start(1);
    enter(block("B1"));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(nextArea.activeSelf());
    EXPECT_FALSE(volume.enabled());
}

} // namespace
