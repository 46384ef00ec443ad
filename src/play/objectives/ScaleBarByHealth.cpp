/*
 * Redraws a bar and its optional text whenever the watched Health raises its event. The
 * subscription lasts from onActivate to onDeactivate, so _health must be set before activation.
 * ScaleBar sets the fill first because writePercentage reads it back from the bar.
 */
#include "play/objectives/ScaleBarByHealth.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/log/NumberFormat.h"
#include "play/objectives/Health.h"

template <> void sc::registerType<ScaleBarByHealth>() { sc::addType<ScaleBarByHealth>("ScaleBarByHealth"); }

void ScaleBarByHealth::describe(sc::Fields<ScaleBarByHealth>& f) {
    f.field("_bar", &ScaleBarByHealth::_bar)
        .field("_health", &ScaleBarByHealth::_health)
        .field("_text", &ScaleBarByHealth::_text)
        .method("ScaleBar", &ScaleBarByHealth::ScaleBar);
}

void ScaleBarByHealth::onActivate() {
    // Subscribing does not redraw: a change missed while inactive shows at the next ScaleBar call.
    _health->HealthDecreasedEvent.subscribe(this, &ScaleBarByHealth::ScaleBar);
}

// A Health already gone (its scene unloading first) has no subscription left to remove.
void ScaleBarByHealth::onDeactivate() {
    if (Health* h = _health.get()) h->HealthDecreasedEvent.unsubscribe(this, &ScaleBarByHealth::ScaleBar);
}

void ScaleBarByHealth::onFirstFrame() {
    // Without this the text would keep its scene value until the first event.
    if (_text) writePercentage();
}

void ScaleBarByHealth::ScaleBar() {
    run().log().info("ScalBAr");
    _bar->setFillAmount(_health->getHealth() / _health->getTotalHealth());
    if (_text) writePercentage();
}

// A fill of 0.25 is written as 25 %.
void ScaleBarByHealth::writePercentage() { _text->text = sc::formatGeneral(_bar->fillAmount() * 100) + " %"; }
