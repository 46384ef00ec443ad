/*
 * Builds a level with a row of child objectives, lets them report completion, and checks the
 * level's cursor, its completion event and its log lines. Reports travel over an event shared by
 * all objectives, which a level listens to only while it is active. A linked level moves its
 * cursor one step per report and announces completion when the objective marked last reports; a
 * plain level only logs. Tests call ObjectiveCompleted() directly, so most results can be read
 * without running another frame.
 */
#include <vector>

#include "ObjectivesFixture.h"
#include "play/objectives/Level.h"
#include "play/objectives/LevelObject.h"
#include "play/objectives/LinkedLevels.h"

namespace {

struct LevelChainTest : ObjectivesFixture {
    // Filled by level() in child order, so goals[0] is the objective the cursor starts on.
    std::vector<LevelObject*> goals;
    std::vector<std::string> completed; // names of the levels that completed

    LevelChainTest() {
        // Subscribed before any level exists, so no completion can be missed.
        Level::levelCompletedEvent().subscribe(
            [this](sc::Ref<sc::SceneObject> level) { completed.push_back(level->name()); });
    }

    // A level of `count` objectives, the last one marked last; shown and started.
    template <class L> L& level(int count, const std::string& name = "Level") {
        // The goals are parented, shown and marked while the level is still inactive, so it finds
        // its complete list of children on its first activation.
        sc::SceneObject& o = make(name);
        L& l = o.addComponent<L>();
        for (int i = 0; i < count; ++i) {
            sc::SceneObject& g = make("Goal" + std::to_string(i + 1), &o);
            goals.push_back(&g.addComponent<LevelObject>());
            show(g);
        }
        // Needs a count of at least 1, because back() on an empty vector is undefined.
        goals.back()->isLastObjective = true;
        show(o);
        frames();
        return l;
    }
};

TEST_F(LevelChainTest, EachReportMovesTheCursorAndTheLastCompletesTheLevelOnce) {
    LinkedLevels& chain = level<LinkedLevels>(3);
    EXPECT_EQ(chain.objectives.size(), 3u);
    EXPECT_EQ(chain.currentNodeIndexValue(), 0);

    // The cursor is one ahead of the index that reported: goals[0] moves it to 1 and goals[1] to
    // 2, with no completion yet.
    for (int expected : {1, 2}) {
        goals[size_t(expected - 1)]->ObjectiveCompleted();
        EXPECT_EQ(chain.currentNodeIndexValue(), expected);
        EXPECT_TRUE(completed.empty());
    }
    goals[2]->ObjectiveCompleted();
    // The last report sets the cursor to -1 rather than 3, which marks the chain as finished.
    EXPECT_EQ(chain.currentNodeIndexValue(), -1);
    EXPECT_EQ(completed, std::vector<std::string>{"Level"});
    EXPECT_EQ(lines("LinkedLevels--> objectiveCallBack objective:Goal3"), 1u);
    EXPECT_EQ(lines("LinkedLevels --> Last objective"), 1u);
    EXPECT_EQ(lines("now Destroy the objective"), 3u);
    EXPECT_FALSE(chain.getCurrentObjective()) << "none once the chain is complete";
    EXPECT_TRUE(log.contains("Current Index Value-1"));
}

// The cursor counts reports, not which objective reported.
TEST_F(LevelChainTest, TheCursorMovesByOnePerReportWhicheverObjectiveReported) {
    LinkedLevels& chain = level<LinkedLevels>(3);
    // The second goal reports first, yet the cursor goes from 0 to 1 and so points at the very
    // goal that has just reported.
    goals[1]->ObjectiveCompleted();
    EXPECT_EQ(chain.currentNodeIndexValue(), 1);
    EXPECT_EQ(chain.getCurrentObjective(), goals[1]->objectRef());
}

TEST_F(LevelChainTest, APlainLevelNeverCompletes) {
    level<Level>(2);
    // Three rounds of two goals give six callbacks, including three from the goal marked last. No
    // frame runs between the rounds.
    for (int round = 0; round < 3; ++round)
        for (LevelObject* g : goals) g->ObjectiveCompleted();
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(lines("Level--> objectiveCallBack "), 6u);
}

TEST_F(LevelChainTest, AnObjectiveKeptOnAchievementGivesOnlyTheCallbackLine) {
    level<Level>(1);
    goals[0]->destroyOnAchievement = false;
    goals[0]->ObjectiveCompleted();
    EXPECT_EQ(lines("Level--> objectiveCallBack "), 1u);
    EXPECT_EQ(lines("now Destroy the objective"), 0u);
}

TEST_F(LevelChainTest, ADeactivatedLevelIgnoresReportsAndReactivationSubscribesOnce) {
    LinkedLevels& chain = level<LinkedLevels>(3);
    chain.object().setActive(false);
    // A report made while the level is inactive is lost, not queued: the cursor is still 0 after
    // it.
    goals[0]->ObjectiveCompleted();
    EXPECT_EQ(chain.currentNodeIndexValue(), 0);

    chain.object().setActive(true);
    // A second subscription left over from the first activation would move the cursor to 2 here.
    goals[0]->ObjectiveCompleted();
    EXPECT_EQ(chain.currentNodeIndexValue(), 1) << "one subscription, one step";
    EXPECT_EQ(LevelObject::Objective_Complete().subscriberCount(), 1u);
}

TEST_F(LevelChainTest, TheDueObjectiveReadsAsNoneOnceItsObjectIsDestroyed) {
    LinkedLevels& chain = level<LinkedLevels>(2);
    EXPECT_EQ(chain.getCurrentObjective(), goals[0]->objectRef());
    world().destroy(goals[0]->object());
    // The frame lets the destruction take effect; after it the reference reads as empty although
    // no objective has reported.
    frames();
    EXPECT_FALSE(chain.getCurrentObjective());
}

// More reports than children with none marked last: a scene error, not a read
// past the list.
TEST_F(LevelChainTest, ACursorPastTheChildrenIsASceneError) {
    LinkedLevels& chain = level<LinkedLevels>(1);
    // level() marks the final goal, so the mark is taken off again. One report then moves the
    // cursor to 1, while the only valid index is 0.
    goals[0]->isLastObjective = false;
    goals[0]->ObjectiveCompleted();
    EXPECT_EQ(chain.currentNodeIndexValue(), 1);
    EXPECT_THROW(chain.getCurrentObjective(), sc::SceneError);
}

TEST_F(LevelChainTest, ObjectivesAnnounceTriggersOnTheirOwnEvent) {
    level<Level>(1);
    std::vector<sc::Ref<sc::SceneObject>> seen;
    LevelObject::Objective_triggered().subscribe([&](sc::Ref<sc::SceneObject> o) { seen.push_back(o); });
    // Passes an empty contact, so the object seen by the handler can only come from the objective
    // itself. Triggering must not count as completing.
    goals[0]->TriggerEnter({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], goals[0]->objectRef()) << "the objective's own object, whatever the argument";
    EXPECT_TRUE(completed.empty());
}

} // namespace
