#pragma once
// Generational slot storage behind BodyId and ColliderId. Freed slots are reused
// and bump their generation, so a handle to a freed slot no longer resolves.
// Values live in a vector: references to them are invalidated by insert().
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsHandle.h"

namespace sc {

template <class T, class Handle> class SlotTable {
public:
    uint32_t insert(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = uint32_t(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[slot];
        e.value = std::move(value);
        e.used = true;
        ++count_;
        return slot;
    }

    void erase(uint32_t slot) {
        Entry& e = entries_[slot];
        e.value = T{};
        e.used = false;
        if (++e.generation == 0) e.generation = 1;
        free_.push_back(slot);
        --count_;
    }

    Handle handle(uint32_t slot) const { return Handle{slot + 1, entries_[slot].generation}; }

    // The slot a live handle names, or -1 for none and stale handles.
    int64_t slotOf(Handle h) const {
        if (h.index == 0 || h.index > entries_.size()) return -1;
        const Entry& e = entries_[h.index - 1];
        return e.used && e.generation == h.generation ? int64_t(h.index - 1) : -1;
    }

    T* find(Handle h) {
        const int64_t s = slotOf(h);
        return s < 0 ? nullptr : &entries_[size_t(s)].value;
    }
    const T* find(Handle h) const {
        const int64_t s = slotOf(h);
        return s < 0 ? nullptr : &entries_[size_t(s)].value;
    }

    T& at(uint32_t slot) { return entries_[slot].value; }
    const T& at(uint32_t slot) const { return entries_[slot].value; }
    bool used(uint32_t slot) const { return slot < entries_.size() && entries_[slot].used; }

    size_t count() const { return count_; }
    // One past the highest slot ever used: the bound for walking the table.
    uint32_t capacity() const { return uint32_t(entries_.size()); }

private:
    struct Entry {
        T value{};
        uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

} // namespace sc
