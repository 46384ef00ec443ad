/*
 * Announces an objective's progress to whoever listens. Concrete objectives call the two reporting
 * methods, which raise events shared by the whole run and pass the objective's own object, so that
 * a handler can tell which one reported.
 */
#include "play/objectives/LevelObject.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"

template <> void sc::registerType<LevelObject>() { sc::addType<LevelObject>("LevelObject"); }

void LevelObject::describe(sc::Fields<LevelObject>& f) {
    f.field("destroyOnAchievement", &LevelObject::destroyOnAchievement)
        .field("isLastObjective", &LevelObject::isLastObjective)
        .field("ObjectiveText", &LevelObject::ObjectiveText)
        .method("ObjectiveCompleted", &LevelObject::ObjectiveCompleted);
}

LevelObject::Events& LevelObject::events() { return sc::Run::current().statics<Events>(); }
LevelObject::ObjectiveEvent& LevelObject::Objective_triggered() { return events().Objective_triggered; }
LevelObject::ObjectiveEvent& LevelObject::Objective_Complete() { return events().Objective_Complete; }

// An override replaces this log line unless it calls the base, as RemoveIceObjective's does not.
void LevelObject::onFirstFrame() { run().log().info("LevelObject --> Start objective: " + object().name()); }

void LevelObject::TriggerEnter(sc::Ref<sc::SceneObject>) {
    if (Objective_triggered().hasSubscribers()) Objective_triggered().raise(objectRef());
}

// Keeps no record of being achieved: each call raises the event again, so the concrete objective
// must see to it that it reports once.
void LevelObject::ObjectiveCompleted() {
    run().log().info("LevelObject --> ObjectiveCompleted()");
    if (Objective_Complete().hasSubscribers()) Objective_Complete().raise(objectRef());
}
