#pragma once
// FillFeedback: the sound of a progress bar filling (the rescue ring's bar): `tickClip`
// each time `bar`'s fill passes another tenth on its way up, and `fullClip` once when
// it is full, or when its object goes away while nearly full (the rescue bar hides
// itself in the frame it fills). A fill that drops back (the ambulance left the ring)
// starts the count again. Put it on an object of its own, since the bar's may hide.
// Window runs only; a headless run does no work here. Moment: once a frame (onFrame).
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class AudioSource;
class Image;
} // namespace sc

class FillFeedback : public sc::Component {
public:
    sc::Ref<sc::Image> bar;
    sc::Ref<sc::AudioSource> audio;
    sc::AudioClipRef tickClip = sc::AudioClipRef::builtin("tick");
    sc::AudioClipRef fullClip = sc::AudioClipRef::builtin("chime");

    void onFrame() override;

    static void describe(sc::Fields<FillFeedback>& f);

private:
    void play(const sc::AudioClipRef& clip);
    int tenths_ = 0;    // tenths of the bar already ticked
    bool full_ = false; // the chime has sounded for this fill
};
