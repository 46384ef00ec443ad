#include "platform/ui/UiInputService.h"

#include "platform/core/Run.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiLayout.h"

namespace sc {

void UiInputService::setWindowSize(float width, float height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void UiInputService::onFrameBegin() {
    const Input& in = run_.input();
    operate({.x = in.mouseX,
             .y = in.mouseY,
             .down = in.mouseDown,
             .held = in.mouseHeld,
             .up = in.mouseUp,
             .touch = std::nullopt},
            pressed_);
    // A copy: the hooks a touch runs may feed the input.
    const std::vector<Input::Touch> touches = in.touches();
    for (const Input::Touch& t : touches) {
        Ref<Selectable>& pressed = touchPressed_[t.id];
        operate({.x = t.x, .y = t.y, .down = t.down, .held = t.held, .up = t.up, .touch = t.id}, pressed);
        if (!t.held) touchPressed_.erase(t.id); // a touch that came up ends with its capture
    }
}

void UiInputService::operate(const Pointer& p, Ref<Selectable>& pressed) {
    const float x = p.x * UiLayout::referenceWidth / width_;
    const float y = p.y * UiLayout::referenceHeight / height_;
    World& world = run_.world();
    Input& in = run_.input();
    in.touchInAction = p.touch;
    if (p.down) {
        // A touch that went up and down again within one frame: its first press ends here.
        if (Selectable* old = pressed.get(); old && p.touch) {
            pressed.reset();
            old->pointerWentUp(x);
        }
        pressed = UiHit::topmost(world, x, y);
        if (Selectable* s = pressed.get()) s->pointerWentDown(x);
    } else if (p.held) {
        if (Selectable* s = pressed.get()) s->pointerMoved(x);
    }
    if (p.up) {
        if (Selectable* s = pressed.get()) {
            pressed.reset();
            s->pointerWentUp(x);
            if (UiHit::topmost(world, x, y) == Ref<Selectable>(s)) s->pointerClicked();
        }
    }
    in.touchInAction.reset();
}

} // namespace sc
