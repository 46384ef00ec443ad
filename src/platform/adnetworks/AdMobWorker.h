#pragma once
// The AdMob client's own thread: it runs the client's scheduled events (loads completing,
// shows opening and ending), and so every AdMob event handler runs on it.
//  Deterministic mode: `advance(t)` (main thread, once a frame) lets the worker deliver every
//    event due by real time t, including those that handlers post for times up to t, and
//    returns when it has. The clock the client posts against is the last t.
//  Free mode: the worker delivers on the wall clock (seconds since it started) as events fall
//    due; `advance` does not wait.
// Call `stop()` from a thread other than the worker before anything its events touch goes away.
#include "platform/adnetworks/AdNetworksMode.h"
#include "platform/adnetworks/AdSchedule.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sc {

class AdTrace;
class Log;

class AdMobWorker {
public:
    AdMobWorker(AdNetworksMode mode, AdTrace& trace, Log& log);
    ~AdMobWorker();
    AdMobWorker(const AdMobWorker&) = delete;
    AdMobWorker& operator=(const AdMobWorker&) = delete;

    AdNetworksMode mode() const { return mode_; }
    // Real seconds on the client's clock (see above). Safe from any thread.
    double now() const;
    // Queues `action` to run on the worker at now() + delaySeconds. Safe from any thread.
    void post(double delaySeconds, std::string label, std::function<void()> action);
    void advance(double realTime);
    void stop();
    bool onWorkerThread() const { return thread_.get_id() == std::this_thread::get_id(); }

    // Events delivered in one advance beyond this are left for the next (a handler loop guard).
    static constexpr int maxEventsPerAdvance = 10000;

private:
    void run();
    double wallNow() const;
    void deliver(AdScheduledEvent& event, std::unique_lock<std::mutex>& lock);

    const AdNetworksMode mode_;
    AdTrace& trace_;
    Log& log_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    AdSchedule schedule_;
    double target_ = 0.0;
    std::uint64_t requested_ = 0;
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::thread thread_; // last: starts after everything above exists
};

} // namespace sc
