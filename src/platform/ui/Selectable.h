#pragma once
// A widget a player can operate: Button, Slider, Toggle.
#include "platform/ui/Widget.h"

namespace sc {

class Selectable : public Widget {
public:
    bool interactable = true;

    // What a player can use: the object active in the hierarchy, the component
    // enabled and the widget interactable.
    bool isInteractable() const;

    // The pointer hooks, called by UiInputService at the start of a frame (before the
    // update phase) with the pointer's x on the reference canvas. A widget overrides the
    // ones it answers; the service never asks which kind of widget it holds.
    // The pointer went down on this widget:
    virtual void pointerWentDown(float x) {}
    // It moved while held, after going down on this widget (wherever it is now):
    virtual void pointerMoved(float x) {}
    // It came up after going down on this widget (wherever it is now):
    virtual void pointerWentUp(float x) {}
    // It came up on this widget after going down on it, after pointerWentUp: a click.
    virtual void pointerClicked() {}

    static void describe(Fields<Selectable>& f);
};

} // namespace sc
