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
    float x = in.mouseX * UiLayout::referenceWidth / width_;
    float y = in.mouseY * UiLayout::referenceHeight / height_;
    World& world = run_.world();
    if (in.mouseDown) {
        pressed_ = UiHit::topmost(world, x, y);
        if (Selectable* s = pressed_.get()) {
            drag(*s, x);
            if (auto* button = dynamic_cast<Button*>(s)) button->pointerDown();
        }
    } else if (in.mouseHeld) {
        if (Selectable* s = pressed_.get()) drag(*s, x);
    }
    if (!in.mouseUp) return;
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (!s) return;
    drag(*s, x);
    if (auto* button = dynamic_cast<Button*>(s)) button->pointerUp();
    if (UiHit::topmost(world, x, y) != Ref<Selectable>(s)) return;
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(s)) {
        toggle->setIsOn(!toggle->isOn());
    }
}

} // namespace sc
