#pragma once
// The handlers one adapter has subscribed to ad network client events, so that it can
// take them all back at once (deactivation, a repeated Init, destruction).
//
// Clearing unsubscribes in the order of subscription. A client event's unsubscribe
// returns only once no raise is running the handler, on whatever thread it raises: after
// clear() no handler of the adapter runs any more. That is what lets AdMob handlers, which
// run on the AdMob worker thread, reach their adapter.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/adnetworks/AdEvent.h"

namespace Z {

class AdSubscriptions {
public:
    AdSubscriptions() = default;
    AdSubscriptions(const AdSubscriptions&) = delete;
    AdSubscriptions& operator=(const AdSubscriptions&) = delete;
    ~AdSubscriptions() { clear(); }

    // `owner` keeps the object that holds `event` alive until the handler is taken back
    // (the AdMob ad objects own their events; the other clients' events live in the hub).
    template <class... Args>
    void add(sc::AdEvent<Args...>& event, typename sc::AdEvent<Args...>::Handler handler,
             std::shared_ptr<const void> owner = nullptr) {
        sc::AdSubscription id = event.subscribe(std::move(handler));
        undo_.push_back([&event, id, owner = std::move(owner)] { event.unsubscribe(id); });
    }

    void clear() {
        for (auto& undo : undo_) undo();
        undo_.clear();
    }

    bool empty() const { return undo_.empty(); }
    std::size_t size() const { return undo_.size(); }

private:
    std::vector<std::function<void()>> undo_;
};

} // namespace Z
