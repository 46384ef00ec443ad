/*
 * Turns the frame's mouse state into pointer hooks on one remembered selectable. A press and a
 * release in the same frame are both handled, in that order.
 */
#include "platform/ui/UiInputService.h"

#include "platform/core/Run.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiLayout.h"

namespace sc {

void UiInputService::setWindowSize(float width, float height) {
    // Both sizes are divisors below, so a zero or negative size leaves the previous one in place.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void UiInputService::onFrameBegin() {
    const Input& in = run_.input();
    // With a window 640 wide, mouse x 320 becomes 320 * 1280 / 640 = 640.
    float x = in.mouseX * UiLayout::referenceWidth / width_;
    float y = in.mouseY * UiLayout::referenceHeight / height_;
    World& world = run_.world();
    if (in.mouseDown) {
        pressed_ = UiHit::topmost(world, x, y);
        if (Selectable* s = pressed_.get()) s->pointerWentDown(x);
    } else if (in.mouseHeld) {
        if (Selectable* s = pressed_.get()) s->pointerMoved(x);
    }
    if (!in.mouseUp) return;
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (!s) return;
    s->pointerWentUp(x);
    if (UiHit::topmost(world, x, y) == Ref<Selectable>(s)) s->pointerClicked();
}

} // namespace sc
