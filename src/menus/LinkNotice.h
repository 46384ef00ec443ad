#pragma once
// LinkNotice: tells the player on screen when a link did not open (RATE US, MORE
// GAMES: no browser took it, or it was refused). Every frame it watches the
// platform's failed links; a new one shows `notice` with "No browser could open
// <link>" in `text` for `seconds` of real time, then hides it.
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

class LinkNotice : public sc::Component {
public:
    sc::Ref<sc::SceneObject> notice;
    sc::Ref<sc::Text> text;
    float seconds = 4;

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(sc::Fields<LinkNotice>& f);

private:
    size_t seen_ = 0;
    double shownAt_ = -1;
};
