/*
 * Mirrors the bar's state into the decorations around it; one condition decides both their
 * visibility and whether the text is refreshed.
 */
#include "play/rescue/RingProgressView.h"

#include <cmath>
#include <string>

#include "platform/core/Run.h"
#include "play/rescue/imageScript.h"

template <> void sc::registerType<RingProgressView>() { sc::addType<RingProgressView>("RingProgressView"); }

void RingProgressView::describe(sc::Fields<RingProgressView>& f) {
    f.field("bar", &RingProgressView::bar)
        .field("frame", &RingProgressView::frame)
        .field("overlay", &RingProgressView::overlay)
        .field("percent", &RingProgressView::percent);
}

void RingProgressView::onFrame() {
    const bool filling = bar->object().activeInHierarchy() && imageScript::flage();
    if (frame->activeSelf() != filling) frame->setActive(filling);
    if (overlay->activeSelf() != filling) overlay->setActive(filling);
    if (!filling) return;
    // Floor keeps 99.9 at 99 %, so a nearly full bar does not read 100 %. The added 0.001 lifts a
    // product just short of a whole number, such as 56.9999, to 57.
    const int shown = static_cast<int>(std::floor(bar->fillAmount() * 100.0f + 1e-3f));
    percent->text = std::to_string(shown) + " %";
}
