#pragma once
// LevelObject: an objective of a level. A concrete objective derives from it and
// calls TriggerEnter while something relevant enters it and ObjectiveCompleted once
// it is achieved. Both are announced through class-wide events carrying the
// objective's own scene object, so every listener hears every objective; the level
// manager keeps one level active to confine a level to its own objectives.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class LevelObject : public sc::Component {
public:
    using ObjectiveEvent = sc::Event<sc::Ref<sc::SceneObject>>;

    // Marks the objective as removable once achieved (see Level::objectiveCallBack).
    bool destroyOnAchievement = true;
    // Marks the objective that completes a LinkedLevels chain.
    bool isLastObjective = false;
    // Describes the objective; nothing reads it.
    std::string ObjectiveText = "test objective text";

    // Class-wide events, one per run. Subscribe and unsubscribe on them directly.
    static ObjectiveEvent& Objective_triggered();
    static ObjectiveEvent& Objective_Complete();

    // Raises Objective_triggered with this objective's object. The argument is unused.
    void TriggerEnter(sc::Ref<sc::SceneObject> thisObject);
    // Logs, then raises Objective_Complete with this objective's object.
    void ObjectiveCompleted();

    void onFirstFrame() override;

    static void describe(sc::Fields<LevelObject>& f);

private:
    struct Events {
        ObjectiveEvent Objective_triggered;
        ObjectiveEvent Objective_Complete;
    };
    static Events& events();
};
