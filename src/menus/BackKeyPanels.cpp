/*
 * On Escape, closes one open panel, or presses the back button when none of the listed panels is
 * open.
 */
#include "menus/BackKeyPanels.h"

#include "platform/core/Input.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

template <> void sc::registerType<BackKeyPanels>() { sc::addType<BackKeyPanels>("BackKeyPanels"); }

void BackKeyPanels::describe(sc::Fields<BackKeyPanels>& f) {
    f.field("panels", &BackKeyPanels::panels).field("backButton", &BackKeyPanels::backButton);
}

void BackKeyPanels::onFrame() {
    if (!run().input().keyDown(sc::Key::Escape)) return;
    // Walks from the end, so a later entry closes before an earlier one; empty and inactive
    // entries are passed over.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        sc::SceneObject* panel = it->get();
        if (panel && panel->activeInHierarchy()) {
            run().log().info("BackKeyPanels--> closing " + panel->name());
            panel->setActive(false);
            // Leaving here keeps the same key press from also reaching the back button.
            return;
        }
    }
    if (backButton) backButton->press();
}
