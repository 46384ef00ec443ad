#include "platform/ui/UiInputService.h"

#include "platform/core/Run.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiLayout.h"

namespace sc {

void UiInputService::setWindowSize(float width, float height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void UiInputService::drag(Selectable& s, float x) {
    auto* slider = dynamic_cast<Slider*>(&s);
    if (!slider || !slider->isInteractable()) return;
    WidgetRect r = UiLayout::rectOf(slider->object());
    if (r.w > 0) slider->setNormalizedValue((x - r.x) / r.w);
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
    // A copy: the handlers a touch runs may feed the input.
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
    if (p.down) {
        // A touch that went up and down again within one frame: its first press ends here.
        if (Selectable* old = pressed.get(); old && p.touch) {
            pressed.reset();
            release(*old, {.touch = p.touch}, x, false);
        }
        pressed = UiHit::topmost(world, x, y);
        if (Selectable* s = pressed.get()) {
            drag(*s, x);
            if (auto* button = dynamic_cast<Button*>(s)) {
                run_.input().touchInAction = p.touch;
                button->pointerDown();
                run_.input().touchInAction.reset();
            }
        }
    } else if (p.held) {
        if (Selectable* s = pressed.get()) drag(*s, x);
    }
    if (!p.up) return;
    Selectable* s = pressed.get();
    pressed.reset();
    if (s) release(*s, p, x, UiHit::topmost(world, x, y) == Ref<Selectable>(s));
}

// `onTarget`: the pointer came up over the widget it went down on, which completes a
// press of a button or a toggle.
void UiInputService::release(Selectable& s, const Pointer& p, float x, bool onTarget) {
    if (p.up) drag(s, x);
    run_.input().touchInAction = p.touch;
    if (auto* button = dynamic_cast<Button*>(&s)) button->pointerUp();
    run_.input().touchInAction.reset();
    if (!onTarget) return;
    if (auto* button = dynamic_cast<Button*>(&s)) {
        button->press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&s)) {
        toggle->setIsOn(!toggle->isOn());
    }
}

} // namespace sc
