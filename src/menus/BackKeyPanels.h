#pragma once
// BackKeyPanels: the back key (escape) on a menu screen. On the frame it goes down
// (a tap within one frame counts) the topmost open panel of `panels` closes,
// topmost meaning last in the list, which is also drawn last; with none open,
// `backButton` (optional) is pressed as a player would.
//
// It sits beside the screen's own back-key handling: on the main menu the exit
// dialogue still opens while the key is held, drawn above every panel.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class BackKeyPanels : public sc::Component {
public:
    std::vector<sc::Ref<sc::SceneObject>> panels; // in drawing order
    sc::Ref<sc::Button> backButton;

    void onFrame() override;

    static void describe(sc::Fields<BackKeyPanels>& f);
};
