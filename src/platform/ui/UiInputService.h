#pragma once
// Operates widgets with the pointers of Run::input(), as a player would, at the
// start of each frame (before the update phase). The mouse and every touch are
// pointers of their own, each with its own capture, so one finger can hold a button
// while another drags a slider:
// - a button is pressed when a pointer goes down and comes up on it;
// - a toggle flips when a pointer goes down and comes up on it;
// - a slider follows the pointer from the moment it goes down on it until it comes
//   up, wherever the pointer moves meanwhile.
// Each widget answers through its pointer hooks (Selectable.h); while a touch's hooks
// run, Input::touchInAction names that touch.
// Pointer positions are window pixels, mapped to the reference canvas by the
// window size. Hovering, keyboard navigation and drag thresholds are not modelled.
#include <cstdint>
#include <map>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/RunService.h"

namespace sc {

class Run;
class Selectable;

class UiInputService : public RunService {
public:
    explicit UiInputService(Run& run) : run_(run) {}

    void setWindowSize(float width, float height);
    void onFrameBegin() override;

private:
    // One pointer's frame, in window pixels.
    struct Pointer {
        float x = 0, y = 0;
        bool down = false, held = false, up = false;
        std::optional<std::int64_t> touch; // none for the mouse
    };
    void operate(const Pointer& p, Ref<Selectable>& pressed);

    Run& run_; // owns this service
    float width_ = 1280, height_ = 720;
    Ref<Selectable> pressed_;                              // by the mouse
    std::map<std::int64_t, Ref<Selectable>> touchPressed_; // by touch id, while it is down
};

} // namespace sc
