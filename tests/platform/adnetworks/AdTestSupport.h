#pragma once
// Shared helpers of the ad network tests: a quiet capturing log, a thread-safe recorder for
// handlers that run on the AdMob worker, and settings with every format set alike.
#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/log/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace sc::test {

struct QuietLog : Log {
    QuietLog() {
        setConsole(false);
        setCapture(true);
    }
};

class Recorder {
public:
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline AdNetworkSettings uniformSettings(const AdFormatSettings& format) {
    AdNetworkSettings settings;
    for (const auto& [network, formats] : AdNetworkSettings::layout()) {
        for (const auto& f : formats) settings.set(network, f, format);
    }
    return settings;
}

} // namespace sc::test
