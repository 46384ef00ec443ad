/*
 * Detects new failures by comparing the size of the platform's failed-link list with the count
 * already seen, and times the notice by realtimeSinceStartup. A shownAt_ of -1 means no notice is
 * running.
 */
#include "menus/LinkNotice.h"

#include "platform/core/Run.h"

template <> void sc::registerType<LinkNotice>() { sc::addType<LinkNotice>("LinkNotice"); }

void LinkNotice::describe(sc::Fields<LinkNotice>& f) {
    f.field("notice", &LinkNotice::notice)
        .field("text", &LinkNotice::text)
        .field("seconds", &LinkNotice::seconds);
}

// Failures from before this screen were told on their own screen.
void LinkNotice::onFirstFrame() { seen_ = run().platform().failedLinks().size(); }

void LinkNotice::onFrame() {
    const auto& failed = run().platform().failedLinks();
    const double now = run().time().realtimeSinceStartup;
    // A failure during a running notice replaces the text and restarts the timer; of several in
    // one frame, the last is shown.
    if (failed.size() > seen_) {
        seen_ = failed.size();
        text->text = "No browser could open " + failed.back();
        notice->setActive(true);
        shownAt_ = now;
    } else if (shownAt_ >= 0 && now - shownAt_ >= seconds) {
        notice->setActive(false);
        shownAt_ = -1;
    }
}
