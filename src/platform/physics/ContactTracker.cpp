/*
 * Finds which collider pairs began, kept or stopped touching by merging two sorted lists of packed
 * pair keys, last step's and this step's.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace sc {

void ContactTracker::finish() {
    // A near pair goes on touching only if it touched in the last step.
    for (uint64_t k : near_)
        if (std::binary_search(previous_.begin(), previous_.end(), k)) collecting_.push_back(k);
    near_.clear();
    std::sort(collecting_.begin(), collecting_.end());
    collecting_.erase(std::unique(collecting_.begin(), collecting_.end()), collecting_.end());

    began_.clear();
    ended_.clear();
    touching_.clear();
    auto prev = previous_.begin();
    auto now = collecting_.begin();
    // Walks both lists in step; the smaller key is missing from the other list. Last step {1, 2}
    // against now {2, 3} ends 1, keeps 2 and begins 3.
    while (prev != previous_.end() || now != collecting_.end()) {
        if (now == collecting_.end() || (prev != previous_.end() && *prev < *now)) {
            ended_.push_back(pair(*prev++));
        } else if (prev == previous_.end() || *now < *prev) {
            began_.push_back(pair(*now++));
        } else {
            ++prev, ++now;
        }
    }
    for (uint64_t k : collecting_) touching_.push_back(pair(k));
    // This step's keys, sorted and unique, become the base for the next merge and for the binary
    // search above.
    previous_.swap(collecting_);
    collecting_.clear();
}

void ContactTracker::forget(uint32_t collider) {
    const auto involves = [collider](uint64_t k) {
        return uint32_t(k >> 32) == collider || uint32_t(k) == collider;
    };
    // With its keys gone from the last step's list, the merge can't report the pairs as ended; a
    // pair that overlaps again counts as new.
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
}

void ContactTracker::clear() {
    collecting_.clear();
    near_.clear();
    previous_.clear();
    began_.clear();
    touching_.clear();
    ended_.clear();
}

} // namespace sc
