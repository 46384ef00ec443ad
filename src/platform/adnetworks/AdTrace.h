#pragma once
// The record of every simulated ad event delivered, one line each: due time with three
// decimals, then the label ("1.500 AdMob banner#1 loaded"). Written by the main thread and
// the AdMob worker; read by tests and the driver. Keeps the newest `capacity` lines.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class AdTrace {
public:
    explicit AdTrace(std::size_t capacity = 4096) : capacity_(capacity) {}

    void add(double due, std::string_view label);
    std::vector<std::string> lines() const;

private:
    mutable std::mutex mutex_;
    std::size_t capacity_;
    std::deque<std::string> lines_;
};

} // namespace sc
