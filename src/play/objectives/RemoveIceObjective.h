#pragma once
// RemoveIceObjective: the player brings NumberOFBlockToRemove blocks tagged
// `blockTagToRemove` into the trigger volume (a BoxCollider) on this object. Each
// counted block is destroyed. When the count reaches 0 the objective switches `next`
// on, closes its own volume, hides the children of its first child (the area's
// contents) and reports itself achieved. Its own object stays active.
//
// Once the volume is closed nothing more is seen through it, also for entries
// reported in the same physics step as the achieving one, so an objective is
// achieved once.
#include <string>

#include "play/objectives/LevelObject.h"

class RemoveIceObjective : public LevelObject {
public:
    int NumberOFBlockToRemove = 0; // blocks still to bring; counts down
    int TotalBlocks = 0;           // the starting count; nothing reads it
    std::string blockTagToRemove = "block";
    sc::Ref<sc::SceneObject> next; // the next objective; none for the last one
    std::string areaName = "Area 1";
    std::string nextAreaName = "Area 2";

    void onFirstFrame() override { TotalBlocks = NumberOFBlockToRemove; }
    void onTriggerEnter(const sc::Contact& c) override;

    static void describe(sc::Fields<RemoveIceObjective>& f);

private:
    void achieve();
};
