#pragma once
// The set of touching collider pairs from one step to the next. The world adds the
// pairs it reads from the step's contact manifolds (duplicates allowed); finish()
// dedupes them and splits them into pairs that began touching this step, all pairs
// touching now, and pairs that stopped touching since the last step.
// A pair begins touching only when it overlaps (add); once touching it stays so while
// it is merely near (addNear: Bullet still keeps a contact point within its breaking
// distance; the world uses it for solid pairs only), so a car scraping along a wall or a tree is one contact,
// not a new one every time the solver pushes it a millimetre clear. forget() ends a collider's pairs without
// them ever appearing as stopped.
#include <cstdint>
#include <vector>

namespace sc {

class ContactTracker {
public:
    struct Pair {
        uint32_t lo, hi; // collider slots, lo < hi
    };

    void add(uint32_t a, uint32_t b) {
        if (a == b) return;
        collecting_.push_back(a < b ? key(a, b) : key(b, a));
    }
    void addNear(uint32_t a, uint32_t b) {
        if (a == b) return;
        near_.push_back(a < b ? key(a, b) : key(b, a));
    }
    void finish();
    void forget(uint32_t collider);
    void clear();

    const std::vector<Pair>& began() const { return began_; }
    const std::vector<Pair>& touching() const { return touching_; }
    const std::vector<Pair>& ended() const { return ended_; }

private:
    static uint64_t key(uint32_t lo, uint32_t hi) { return (uint64_t(lo) << 32) | hi; }
    static Pair pair(uint64_t k) { return Pair{uint32_t(k >> 32), uint32_t(k)}; }

    std::vector<uint64_t> collecting_;
    std::vector<uint64_t> near_;
    std::vector<uint64_t> previous_; // sorted keys of touching_
    std::vector<Pair> began_, touching_, ended_;
};

} // namespace sc
