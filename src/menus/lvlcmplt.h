#pragma once
// lvlcmplt: the level-complete panel of a play scene. Every activation pays one
// coin (GameManager saves at once) and shows the new total in `_Text`. Its first
// frame (once per scene, after the first activation's payment) unlocks the next
// level when the completed one was the highest unlocked and not level 10, after
// undoing the 7..10 -> 3..6 substitution that "Levelswaping" records.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Text.h"

class lvlcmplt : public sc::Component {
public:
    sc::Ref<sc::Text> _Text;

    void onActivate() override;
    void onFirstFrame() override;

    // The level a set-up stands for: 3..6 become 7..10 when swapped; others stay.
    static int CompletedLevel(int levelNo, bool swapped);

    static void describe(sc::Fields<lvlcmplt>& f);
};
