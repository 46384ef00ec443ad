/*
 * Collects a level's objectives and passes its completion on. Activation connects the level to the
 * class-wide objective event, and the first frame lists the children. The base handler only logs,
 * so completion is raised when a subclass calls levelCompleted().
 */
#include "play/objectives/Level.h"

#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "play/objectives/LevelObject.h"

template <> void sc::registerType<Level>() { sc::addType<Level>("Level"); }

namespace {
struct LevelEvents {
    Level::LevelEvent levelCompletedEvent;
};
} // namespace

void Level::describe(sc::Fields<Level>& f) { f.field("objectives", &Level::objectives); }

Level::LevelEvent& Level::levelCompletedEvent() {
    // Held in the run's statics, so all levels of a run share one event and a listener needs no
    // reference to a particular level.
    return sc::Run::current().statics<LevelEvents>().levelCompletedEvent;
}

void Level::onActivate() { LevelObject::Objective_Complete().subscribe(this, &Level::objectiveCallBack); }

void Level::onDeactivate() { LevelObject::Objective_Complete().unsubscribe(this, &Level::objectiveCallBack); }

// initilize() is private, so a subclass that overrides this must call Level::onFirstFrame() to get
// its objectives listed.
void Level::onFirstFrame() {
    run().log().info("Level--> Start level: " + object().name());
    initilize();
}

void Level::initilize() {
    run().log().info("Levels Are being initilized");
    const sc::SceneObject& self = object();
    objectives.assign(self.childCount(), {});
    for (size_t i = 0; i < self.childCount(); ++i) objectives[i] = self.child(i);
}

// Achieved objectives are not destroyed here: the one concrete objective has
// already closed its trigger and hidden its contents, and its object stays.
void Level::objectiveCallBack(sc::Ref<sc::SceneObject> obj) {
    run().log().info("Level--> objectiveCallBack ");
    // The reported object must carry a LevelObject, which holds when the event is raised by
    // LevelObject itself, as it passes its own object.
    const LevelObject& objective = obj->require<LevelObject>();
    if (objective.destroyOnAchievement) run().log().info("now Destroy the objective");
}

void Level::levelCompleted() {
    if (levelCompletedEvent().hasSubscribers()) levelCompletedEvent().raise(objectRef());
}
