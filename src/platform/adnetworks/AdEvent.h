#pragma once
// A multicast event of a simulated ad network client. Handlers run on the thread that
// raises the event (see each client for which one that is). Raising walks a snapshot, so a
// handler may subscribe or unsubscribe; a handler unsubscribed during a raise is not called
// afterwards. Raising holds the event's (recursive) lock, so `unsubscribe` from another
// thread returns only once no raise is running that handler: an owner that unsubscribes
// before it dies is never called afterwards.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sc {

// Returned by subscribe; 0 is none.
using AdSubscription = std::uint64_t;

template <typename... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    AdSubscription subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        AdSubscription id = ++nextId_;
        handlers_.push_back(Entry{id, std::move(handler)});
        return id;
    }

    // Returns false when `id` was not subscribed.
    bool unsubscribe(AdSubscription id) {
        std::lock_guard lock(mutex_);
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }

    void raise(const Args&... args) {
        std::lock_guard lock(mutex_);
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            if (subscribed(entry.id)) entry.handler(args...);
        }
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    struct Entry {
        AdSubscription id;
        Handler handler;
    };

    bool subscribed(AdSubscription id) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    }

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> handlers_;
    AdSubscription nextId_ = 0;
};

} // namespace sc
