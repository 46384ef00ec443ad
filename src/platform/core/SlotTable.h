#pragma once
// Generational slot storage: values by slot, each with the generation its handles
// carry. Freed slots are reused (the last freed first) and bump their generation, so a
// handle to a freed slot no longer resolves; a handle made by another table (its serial
// differs) never does. Values live in a vector: references to them are invalidated by
// insert().
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"

namespace sc {

template <class T, class Tag = T> class SlotTable {
public:
    explicit SlotTable(uint32_t serial = nextHandleSerial()) : serial_(serial) {}

    // Puts the value in a free slot (a freed one first) and returns the slot.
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

    // Frees a used slot: its value is reset and every handle made for it reads as none.
    void erase(uint32_t slot) {
        Entry& e = entries_[slot];
        e.value = T{};
        e.used = false;
        if (++e.generation == 0) e.generation = 1;
        free_.push_back(slot);
        --count_;
    }

    // Like erase(), but the slot is taken again only after the next recycle(): for a
    // caller that still holds the old value somewhere until then.
    void retire(uint32_t slot) {
        Entry& e = entries_[slot];
        e.value = T{};
        e.used = false;
        if (++e.generation == 0) e.generation = 1;
        retired_.push_back(slot);
        --count_;
    }
    // Makes the retired slots free, to be reused before the others freed so far.
    void recycle() {
        free_.insert(free_.end(), retired_.begin(), retired_.end());
        retired_.clear();
    }

    Handle<Tag> handle(uint32_t slot) const {
        return {.index = slot, .generation = entries_[slot].generation, .world = serial_};
    }

    // The slot a live handle names, or -1 for none, stale and foreign handles.
    int64_t slotOf(Handle<Tag> h) const {
        if (h.world != serial_ || h.index >= entries_.size()) return -1;
        const Entry& e = entries_[h.index];
        return e.used && e.generation == h.generation ? int64_t(h.index) : -1;
    }

    T* find(Handle<Tag> h) {
        const int64_t s = slotOf(h);
        return s < 0 ? nullptr : &entries_[size_t(s)].value;
    }
    const T* find(Handle<Tag> h) const {
        const int64_t s = slotOf(h);
        return s < 0 ? nullptr : &entries_[size_t(s)].value;
    }

    T& at(uint32_t slot) { return entries_[slot].value; }
    const T& at(uint32_t slot) const { return entries_[slot].value; }
    bool used(uint32_t slot) const { return slot < entries_.size() && entries_[slot].used; }

    // Calls f(slot, value) for every used slot, lowest slot first.
    template <class F> void forEach(F&& f) {
        for (uint32_t s = 0; s < entries_.size(); ++s)
            if (entries_[s].used) f(s, entries_[s].value);
    }

    size_t count() const { return count_; }
    // One past the highest slot ever used: the bound for walking the table.
    uint32_t capacity() const { return uint32_t(entries_.size()); }
    uint32_t serial() const { return serial_; }

private:
    struct Entry {
        T value{};
        uint32_t generation = 1; // never 0: that is none
        bool used = false;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> retired_; // free at the next recycle()
    size_t count_ = 0;
    uint32_t serial_;
};

} // namespace sc
