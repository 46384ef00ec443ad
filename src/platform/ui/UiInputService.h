#pragma once
// Operates widgets with the pointer of Run::input(), as a player would, at the
// start of each frame (before the update phase):
// - a button is pressed when the pointer goes down and comes up on it;
// - a toggle flips when the pointer goes down and comes up on it;
// - a slider follows the pointer from the moment it goes down on it until it comes
//   up, wherever the pointer moves meanwhile.
// Each widget answers through its pointer hooks (Selectable.h).
// Pointer positions are window pixels, mapped to the reference canvas by the
// window size. Multi-touch, hovering, keyboard navigation and drag thresholds are
// not modelled.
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
    Run& run_; // owns this service
    float width_ = 1280, height_ = 720;
    Ref<Selectable> pressed_;
};

} // namespace sc
