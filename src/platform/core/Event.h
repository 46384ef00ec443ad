#pragma once
// Multicast events. A component subscribes a member function and unsubscribes the
// same pair (its identity is the component plus the member function):
//
//   GameManager::instance()->uiNeedsUpdate().subscribe(this, &CoinText::Refresh);
//   ...unsubscribe(this, &CoinText::Refresh);
//
// Raising iterates a snapshot of the handlers: a handler may subscribe,
// unsubscribe or raise the same event again. Handlers of destroyed components are
// skipped. Subscription is safe from any thread (copy-on-write list swapped by
// compare-and-swap); raising runs the handlers on the raising thread.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sc {

class Component;
class World;

template <class... Args> class Event {
public:
    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C> void subscribe(C* owner, void (C::*fn)(Args...)) {
        static_assert(std::is_base_of_v<Component, C>, "member handlers belong to components");
        Handler h;
        h.key = keyOf(owner, fn);
        h.owner = Ref<Component>(static_cast<Component*>(owner));
        h.hasOwner = true;
        Ref<Component> ref = h.owner;
        h.call = [ref, fn](Args... a) {
            if (Component* c = ref.get()) (static_cast<C*>(c)->*fn)(a...);
        };
        add(std::move(h));
    }
    template <class C> void unsubscribe(C* owner, void (C::*fn)(Args...)) { remove(keyOf(owner, fn)); }

    // A plain function handler (runtime code, tests); unsubscribe with the token.
    using Token = uint64_t;
    Token subscribe(std::function<void(Args...)> fn) {
        Handler h;
        Token t = nextToken_.fetch_add(1) + 1;
        h.key.token = t;
        h.call = std::move(fn);
        add(std::move(h));
        return t;
    }
    void unsubscribe(Token t) {
        Key k;
        k.token = t;
        remove(k);
    }

    bool hasSubscribers() const { return !list_.load()->empty(); }
    size_t subscriberCount() const { return list_.load()->size(); }
    void clear() { list_.store(std::make_shared<const List>()); }

    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const Handler& h : *snapshot) {
            if (h.hasOwner && !h.owner) continue;
            h.call(args...);
        }
    }

private:
    struct Key {
        Handle<World> owner;
        std::array<unsigned char, 16> member{};
        uint64_t token = 0;
        bool operator==(const Key&) const = default;
    };
    struct Handler {
        Key key;
        Ref<Component> owner;
        bool hasOwner = false;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Handler>;

    template <class C> static Key keyOf(C* owner, void (C::*fn)(Args...)) {
        static_assert(sizeof(fn) <= 16);
        Key k;
        k.owner = static_cast<Component*>(owner)->slotId();
        std::memcpy(k.member.data(), &fn, sizeof(fn));
        return k;
    }
    void add(Handler h) {
        auto old = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*old);
            next->push_back(h);
            if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }
    void remove(const Key& k) {
        auto old = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*old);
            // The most recent matching subscription goes first.
            auto it =
                std::find_if(next->rbegin(), next->rend(), [&](const Handler& h) { return h.key == k; });
            if (it == next->rend()) return;
            next->erase(std::next(it).base());
            if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    inline static std::atomic<uint64_t> nextToken_{0};
};

} // namespace sc
