#pragma once
// TimeUI: shows the Z.Timer on its own object as a fill bar and a text, every frame.
//
// The text is "[h:]m:s" from the timer's split: the total hours and ":" only when
// above 1, the total minutes and ":" when above 1 (else "00:"), then the seconds
// within the minute, all truncated and without leading zeros. So 90 s reads
// "1:30", 65.5 s "1:5", exactly 60 s "00:0", 59.9 s "00:59" and 3700 s "1:61:40".
// The timer is looked up before the first frame; one missing is a scene error.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/rescue/Timer.h"

class TimeUI : public sc::Component {
public:
    sc::Ref<sc::Image> _FillTimeImage; // optional
    sc::Ref<sc::Text> _TimeText;       // optional

    static std::string TimeText(float hours, float minutes, float seconds);

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(sc::Fields<TimeUI>& f);

private:
    sc::Ref<Z::Timer> _Timer;
};
