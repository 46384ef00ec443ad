/*
 * Formats each delivered event as a line and keeps it in a bounded queue that drops its oldest
 * lines first.
 */
#include "platform/adnetworks/AdTrace.h"

#include <cstdio>

namespace sc {

void AdTrace::add(double due, std::string_view label) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ", due);
    std::string line = time;
    line += label;
    // The line is built before locking, so the lock covers the queue alone.
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    while (lines_.size() > capacity_) lines_.pop_front();
}

std::vector<std::string> AdTrace::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

} // namespace sc
