#pragma once
// A panel that pops in: for `duration` seconds after its object is shown, the canvas
// draws the object and everything under it scaled about the object's rectangle from
// `from` up past full size and back (an ease-out with a little overshoot). Drawing only:
// the widgets' rectangles, and so what a pointer hits, are the full-size ones from the
// first frame. Real time, so a panel shown while the game's time stands still (a win,
// a pause) still pops. Put it on a dialogue's root object.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class PanelPop : public Component {
public:
    float duration = 0.3f; // seconds
    float from = 0.6f;     // scale when shown

    // The scale to draw at now: 1 once the pop is over.
    float scaleNow() const;

    void onActivate() override;

    static void describe(Fields<PanelPop>& f);

private:
    double shownAt_ = -1e9;
};

} // namespace sc
