/*
 * Advances an index through the level's objectives as completions arrive, then passes each
 * completion on to Level. The reported object must carry a LevelObject, whose isLastObjective flag
 * decides between stepping and finishing. The index moves before the Level step, so code running
 * inside that step already sees the following objective as due, or none after the last.
 */
#include "play/objectives/LinkedLevels.h"

#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "play/objectives/LevelObject.h"

template <> void sc::registerType<LinkedLevels>() { sc::addType<LinkedLevels>("LinkedLevels"); }

void LinkedLevels::describe(sc::Fields<LinkedLevels>& f) {
    f.inherit<Level>()
        .readOnly("currentNodeIndex", &LinkedLevels::currentNodeIndexValue)
        .method("getCurrentObjective", &LinkedLevels::getCurrentObjective);
}

void LinkedLevels::onFirstFrame() {
    run().log().info("LinkedLevels--> Start linked level: " + object().name());
    Level::onFirstFrame();
}

// The last objective completes the level inside this call: the level manager's
// game over has run before the Level step below logs.
void LinkedLevels::objectiveCallBack(sc::Ref<sc::SceneObject> obj) {
    run().log().info("LinkedLevels--> objectiveCallBack objective:" + obj->name());
    const LevelObject& objective = obj->require<LevelObject>();
    if (objective.isLastObjective) {
        run().log().info("LinkedLevels --> Last objective");
        // Set before levelCompleted so that a query made during that call already finds the chain
        // finished.
        currentNodeIndex = -1;
        levelCompleted();
    } else {
        ++currentNodeIndex;
    }
    Level::objectiveCallBack(obj);
}

sc::Ref<sc::SceneObject> LinkedLevels::getCurrentObjective() {
    run().log().info("Current Index Value" + std::to_string(currentNodeIndex));
    // -1 marks a finished chain and must not reach the index lookup.
    if (currentNodeIndex < 0) return {};
    sc::Ref<sc::SceneObject> due = sc::elementAt(objectives, currentNodeIndex, "objectives");
    return due ? due : sc::Ref<sc::SceneObject>();
}
