#pragma once
// A button: `press()` is a player's click.
#include "platform/core/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace sc {

class Button : public Selectable {
public:
    HandlerList onClick;
    // The pointer went down on the button / came up after going down on it
    // (wherever it is then). Hold-to-act controls such as pedals bind these.
    HandlerList onPointerDown;
    HandlerList onPointerUp;

    // As a player: nothing when the object is not active in the hierarchy, the
    // component is disabled or the button is not interactable; otherwise the
    // onClick handlers run, in order. Returns whether they ran.
    bool press();
    // As a player's pointer, with the same rules as press().
    bool pointerDown();
    bool pointerUp();

    void pointerWentDown(float x) override { pointerDown(); }
    void pointerWentUp(float x) override { pointerUp(); }
    void pointerClicked() override { press(); }

    static void describe(Fields<Button>& f);
};

} // namespace sc
