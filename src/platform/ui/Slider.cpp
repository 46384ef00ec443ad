/*
 * Keeps a slider's value within its limits and tells listeners when it changes. Pointer drags go
 * through follow() and setNormalizedValue() to setValue(), and from there, as limit changes do, to
 * change(), which stores and notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/UiLayout.h"

namespace sc {

namespace {
// Handlers that keep setting new values would recurse without end; past this depth
// the value is stored without firing and an error names the slider.
constexpr int kMaxNesting = 32;
} // namespace

float Slider::clamped(float v) const {
    // Written out so that min > max stays defined (min wins below, max above).
    if (v < min_) return min_;
    if (v > max_) return max_;
    return v;
}

void Slider::setValue(float v) {
    if (std::isnan(v)) {
        world().log().warning("Slider on " + object().path() + ": value NaN ignored");
        return;
    }
    // Stored raw and silently while loading, as the limits may not be set yet: 50 read while the
    // maximum is still 1 would be cut to 1.
    if (beingLoaded()) {
        value_ = v;
        return;
    }
    change(value(), clamped(v));
}

void Slider::setMinValue(float v) {
    if (std::isnan(v)) return;
    // Read before and after the limit moves, so change() can tell whether the value moved with it.
    float old = value();
    min_ = v;
    if (!beingLoaded()) change(old, value());
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v)) return;
    float old = value();
    max_ = v;
    if (!beingLoaded()) change(old, value());
}

float Slider::normalizedValue() const {
    float range = max_ - min_;
    return range > 0 ? (value() - min_) / range : 0;
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::onCreate() { value_ = value(); }

void Slider::follow(float pointerX) {
    if (!isInteractable()) return;
    const WidgetRect r = UiLayout::rectOf(object());
    // A pointer past either end is clamped to that end. With x 100 and width 200, a pointer at 150
    // gives 0.25.
    if (r.w > 0) setNormalizedValue((pointerX - r.x) / r.w);
}

// Stores before notifying, so handlers that read the slider see the new value. An equal value
// stops here, which ends a chain of handlers once they agree.
void Slider::change(float old, float v) {
    value_ = v;
    if (v == old) return;
    if (depth_ >= kMaxNesting) {
        world().reportError(this, "onValueChanged",
                            "the change handlers keep changing the value; stopped at " + std::to_string(v));
        return;
    }
    ++depth_;
    onValueChanged.invokeWithValue(v, this, "onValueChanged");
    // Catching here lets control reach the decrement; otherwise each throwing listener would use
    // up one nesting level for good.
    try {
        valueChanged_.raise(v);
    } catch (const std::exception& e) {
        world().reportError(this, "valueChanged", e.what());
    }
    --depth_;
}

void Slider::describe(Fields<Slider>& f) {
    f.inherit<Selectable>();
    f.property("minValue", &Slider::minValue, &Slider::setMinValue)
        .property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .property("value", &Slider::value, &Slider::setValue)
        .field("onValueChanged", &Slider::onValueChanged);
}

template <> void registerType<Slider>() { addType<Slider>("Slider"); }

} // namespace sc
