#pragma once
// A slider from minValue to maxValue (left to right). Whenever its value really
// changes, by a player or by code, it runs onValueChanged (dynamic entries get the
// new value) and then raises valueChanged(); setting the value it has does nothing.
// A handler may set the value again: that fires again only if it differs, so a
// list that writes back what it got settles.
//
// The value is kept within minValue..maxValue: moving a bound re-clamps it (and
// fires when that changes it). While the scene loader sets the fields they are
// stored as written and nothing fires; the value reads clamped all the same.
#include "platform/core/Event.h"
#include "platform/core/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace sc {

class Slider : public Selectable {
public:
    HandlerList onValueChanged{HandlerArg::Float};
    // Code-side subscribers, after the handler list.
    Event<float>& valueChanged() { return valueChanged_; }

    float value() const { return clamped(value_); }
    // A NaN is refused with a warning.
    void setValue(float v);
    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onCreate() override;
    // A player's pointer moves the value to where it is across the slider's rectangle,
    // from going down on it until it comes up (nothing unless interactable).
    void pointerWentDown(float x) override { follow(x); }
    void pointerMoved(float x) override { follow(x); }
    void pointerWentUp(float x) override { follow(x); }

    static void describe(Fields<Slider>& f);

private:
    float clamped(float v) const;
    void follow(float pointerX);
    // Stores v (already clamped) and fires when it differs from the old value.
    void change(float old, float v);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    int depth_ = 0; // nested changes from inside handlers
    Event<float> valueChanged_;
};

} // namespace sc
