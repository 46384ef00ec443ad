#pragma once
// A button: `press()` is a player's click.
#include "platform/ui/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace sc {

class Button : public Selectable {
public:
    HandlerList onClick;

    // As a player: nothing when the object is not active in the hierarchy, the
    // component is disabled or the button is not interactable; otherwise the
    // onClick handlers run, in order. Returns whether they ran.
    bool press();

    static void describe(Fields<Button>& f);
};

} // namespace sc
