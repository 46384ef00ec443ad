#pragma once
// LinkedLevels: a Level whose objectives form a chain. Every achieved objective
// moves the cursor to the next child, whichever objective reported (the chain
// expects them in child order); the one marked isLastObjective completes the level.
// Switching the next objective on is the objective's own job.
#include "play/objectives/Level.h"

class LinkedLevels : public Level {
public:
    // The objective now due, or none once the chain is complete or that objective's
    // object is gone. A cursor past the children (no objective marked last) is a
    // scene error.
    sc::Ref<sc::SceneObject> getCurrentObjective();

    void onFirstFrame() override;

    // The cursor (0, 1, 2, ..., then -1 when complete); scripts read it as currentNodeIndex.
    int currentNodeIndexValue() const { return currentNodeIndex; }

    static void describe(sc::Fields<LinkedLevels>& f);

protected:
    void objectiveCallBack(sc::Ref<sc::SceneObject> obj) override;

private:
    int currentNodeIndex = 0;
};
