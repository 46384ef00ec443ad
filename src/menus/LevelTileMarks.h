#pragma once
// LevelTileMarks: marks the completed levels on the level-selection tiles. Before its
// first frame, for each tile under `Levels` (child i is level i+1): a level counts as
// completed once it has a best result (LevelResults) or the level after it is
// unlocked ("UnlockLevels"); its "Done" child shows, and its "Stars" child shows the
// best stars of the level, lit in gold (none lit without a best result).
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class LevelTileMarks : public sc::Component {
public:
    sc::Ref<sc::SceneObject> Levels;

    void onFirstFrame() override;

    static void describe(sc::Fields<LevelTileMarks>& f);
};
