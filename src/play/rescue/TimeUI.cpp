#include "play/rescue/TimeUI.h"

#include <cmath>

#include "platform/core/SceneObject.h"

template <> void sc::registerType<TimeUI>() { sc::addType<TimeUI>("TimeUI"); }

void TimeUI::describe(sc::Fields<TimeUI>& f) {
    f.field("_FillTimeImage", &TimeUI::_FillTimeImage).field("_TimeText", &TimeUI::_TimeText);
}

// Truncated toward zero; a part that is not a number (a timer without a limit) is 0.
static std::string whole(float v) {
    return std::isfinite(v) ? std::to_string(static_cast<long long>(v)) : std::string("0");
}

std::string TimeUI::TimeText(float hours, float minutes, float seconds) {
    std::string text;
    if (hours > 1) text += whole(hours) + ":";
    text += minutes > 1 ? whole(minutes) + ":" : std::string("00:");
    text += whole(seconds);
    return text;
}

void TimeUI::onFirstFrame() { _Timer = sc::Ref<Z::Timer>(object().getComponent<Z::Timer>()); }

void TimeUI::onFrame() {
    const Z::Timer& timer = *_Timer;
    if (_FillTimeImage) {
        // A timer with no limit and nothing left (0 / 0) leaves the bar as it is
        // rather than writing a NaN, which the image would refuse with a warning
        // every frame.
        const float share = timer._TimeRemaining / timer._TotalTime;
        if (!std::isnan(share)) _FillTimeImage->setFillAmount(share);
    }
    if (_TimeText) _TimeText->text = TimeText(timer.hours, timer.minutes, timer.seconds);
}
