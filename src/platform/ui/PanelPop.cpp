/*
 * Times a panel's pop from its last activation and turns the elapsed real time into a drawing
 * scale.
 */
#include "platform/ui/PanelPop.h"

#include <algorithm>

#include "platform/core/Run.h"

namespace sc {

void PanelPop::describe(Fields<PanelPop>& f) {
    f.field("duration", &PanelPop::duration).field("from", &PanelPop::from);
}

template <> void registerType<PanelPop>() { addType<PanelPop>("PanelPop"); }

void PanelPop::onActivate() { shownAt_ = run().time().realtimeSinceStartup; }

float PanelPop::scaleNow() const {
    if (duration <= 0) return 1.0f;
    const auto p =
        static_cast<float>(std::clamp((run().time().realtimeSinceStartup - shownAt_) / duration, 0.0, 1.0));
    // Ease-out "back": rises past 1 by about 10% near the end, then settles on 1.
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float q = p - 1.0f;
    // At p = 0, q is -1 and this gives 0, so the scale is `from`; at p = 1 it gives 1. The
    // overshoot shrinks with the range: from 0.6, the peak is about 1.04.
    const float eased = 1.0f + c3 * q * q * q + c1 * q * q;
    return from + (1.0f - from) * eased;
}

} // namespace sc
