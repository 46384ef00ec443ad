#pragma once
// A queue of simulated network events by due time (real seconds); events due at the same time
// come out in the order they were posted. Not thread-safe: the AdMob worker guards its own,
// the main-thread networks share the hub's.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace sc {

struct AdScheduledEvent {
    double due = 0.0;
    std::string label; // for the event trace, e.g. "AdMob interstitial#2 loaded"
    std::function<void()> action;
};

class AdSchedule {
public:
    // The clock the clients post against: the last tick's real time.
    double now() const { return now_; }
    void setNow(double t) { now_ = t; }

    // Queues `action` at now() + delaySeconds (negative delays count as 0).
    void post(double delaySeconds, std::string label, std::function<void()> action);
    void postAt(double due, std::string label, std::function<void()> action);

    // Takes out the earliest event due at or before `time`; nullopt when there is none.
    std::optional<AdScheduledEvent> popDue(double time);
    std::optional<double> nextDue() const;
    std::size_t size() const { return events_.size(); }
    void clear() { events_.clear(); }

private:
    double now_ = 0.0;
    std::uint64_t nextSeq_ = 0;
    std::map<std::pair<double, std::uint64_t>, AdScheduledEvent> events_;
};

} // namespace sc
