#pragma once
// Level: a level whose objectives are the direct children of its scene object, in
// child order. While active it hears every achieved objective (LevelObject's
// class-wide Objective_Complete); a plain Level never completes by itself, a
// subclass calls levelCompleted(), which raises the class-wide levelCompletedEvent.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class Level : public sc::Component {
public:
    using LevelEvent = sc::Event<sc::Ref<sc::SceneObject>>;

    // Filled before the first frame, one entry per direct child; editor content is replaced.
    std::vector<sc::Ref<sc::SceneObject>> objectives;

    // Class-wide, one per run; carries the completed level's object.
    static LevelEvent& levelCompletedEvent();

    // Subscribes the most derived objectiveCallBack on activation and removes the
    // same handler on deactivation, so a level listens only while it is active.
    void onActivate() override;
    void onDeactivate() override;
    // Logs the level's start, then fills `objectives`.
    void onFirstFrame() override;

    static void describe(sc::Fields<Level>& f);

protected:
    // Runs for every achieved objective while the level is active.
    virtual void objectiveCallBack(sc::Ref<sc::SceneObject> obj);
    // Raises levelCompletedEvent with this level's object.
    virtual void levelCompleted();

private:
    void initilize();
};
