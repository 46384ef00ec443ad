/*
 * Compares a progress bar's fill with the tenth remembered from the frame before and plays
 * one-shot sounds on the changes. Two members carry the state between frames: the tenth last seen
 * and whether the full sound has played. Both are cleared while the bar is hidden.
 */
#include "play/objectives/FillFeedback.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

template <> void sc::registerType<FillFeedback>() { sc::addType<FillFeedback>("FillFeedback"); }

namespace {
// Above this a bar that disappears counts as filled.
constexpr float kNearlyFull = 0.95f;
} // namespace

void FillFeedback::describe(sc::Fields<FillFeedback>& f) {
    f.field("bar", &FillFeedback::bar)
        .field("audio", &FillFeedback::audio)
        .field("tickClip", &FillFeedback::tickClip)
        .field("fullClip", &FillFeedback::fullClip);
}

void FillFeedback::play(const sc::AudioClipRef& clip) {
    if (sc::AudioSource* source = audio.get(); source && clip) source->PlayOneShot(clip);
}

void FillFeedback::onFrame() {
    if (run().config().headless) return;
    const sc::Image* image = bar.get();
    if (!image) return;
    const bool shown = image->isActiveAndEnabled();
    const float fill = image->fillAmount();
    if (!shown) {
        // tenths_ still holds the last visible frame's value, so this test must come before the
        // reset below.
        if (!full_ && tenths_ >= static_cast<int>(kNearlyFull * 10)) play(fullClip);
        tenths_ = 0;
        full_ = false;
        return;
    }
    // The small addend absorbs float error: a fill of 0.299999 counts as tenth 3, not 2.
    const int tenths = static_cast<int>(std::floor(fill * 10.0f + 1e-4f));
    if (tenths < tenths_) full_ = false; // drained: a new fill
    // A jump over several tenths, say 0.15 to 0.48, gives one tick; tenth 10 is left to the full
    // sound.
    if (tenths > tenths_ && tenths < 10) play(tickClip);
    tenths_ = tenths;
    if (fill >= 1.0f && !full_) {
        full_ = true;
        play(fullClip);
    }
}
