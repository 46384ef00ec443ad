/*
 * Keeps pending events in a map sorted by due time, so the next one is at the front; post() turns
 * a delay into an absolute time and popDue() hands out one event per call.
 */
#include "platform/adnetworks/AdSchedule.h"

#include <algorithm>

namespace sc {

void AdSchedule::post(double delaySeconds, std::string label, std::function<void()> action) {
    postAt(now_ + std::max(0.0, delaySeconds), std::move(label), std::move(action));
}

void AdSchedule::postAt(double due, std::string label, std::function<void()> action) {
    // The serial number breaks ties: two events due at 1.5 get the keys (1.5, 0) and (1.5, 1).
    events_.emplace(std::make_pair(due, nextSeq_++),
                    AdScheduledEvent{due, std::move(label), std::move(action)});
}

std::optional<AdScheduledEvent> AdSchedule::popDue(double time) {
    if (events_.empty() || events_.begin()->first.first > time) return std::nullopt;
    AdScheduledEvent event = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    return event;
}

std::optional<double> AdSchedule::nextDue() const {
    if (events_.empty()) return std::nullopt;
    return events_.begin()->first.first;
}

} // namespace sc
