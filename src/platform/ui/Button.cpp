/*
 * Turns a player's click, press and release into runs of the matching handler list. Each entry
 * point asks isInteractable() again for itself, so a button switched off between press and release
 * runs no release handlers.
 */
#include "platform/ui/Button.h"

namespace sc {

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke(this, "onClick");
    return true;
}

bool Button::pointerDown() {
    if (!isInteractable()) return false;
    onPointerDown.invoke(this, "onPointerDown");
    return true;
}

bool Button::pointerUp() {
    if (!isInteractable()) return false;
    onPointerUp.invoke(this, "onPointerUp");
    return true;
}

void Button::describe(Fields<Button>& f) {
    f.inherit<Selectable>();
    f.field("onClick", &Button::onClick);
    f.field("onPointerDown", &Button::onPointerDown);
    f.field("onPointerUp", &Button::onPointerUp);
}

template <> void registerType<Button>() { addType<Button>("Button"); }

} // namespace sc
