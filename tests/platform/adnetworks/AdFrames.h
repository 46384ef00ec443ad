#pragma once
// Drives a hub at 60 frames a second on a virtual real-time clock, as a headless run does.
#include "platform/adnetworks/AdNetworks.h"

#include <cstdio>
#include <functional>
#include <string>

namespace sc::test {

struct Frames {
    AdNetworks& hub;
    int frame = 0;
    double now() const { return frame / 60.0; }
    void runUntil(double t, const std::function<void()>& everyFrame = {}) {
        while (now() < t - 1e-9) {
            ++frame;
            hub.tick(now());
            if (everyFrame) everyFrame();
        }
    }
    // "0.517 what": the frame time a handler ran at.
    std::string stamp(const std::string& what) const {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f ", now());
        return buf + what;
    }
};

} // namespace sc::test
