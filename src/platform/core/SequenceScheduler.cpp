/*
 * Keeps coroutine handles in start order and resumes those whose wait has come due, in one pass
 * for timed waits and another for end-of-frame waits. Cancelling only sets a flag in the promise,
 * and the next pass of either kind frees the frame. Freed entries stay as null handles until
 * sweep() drops them, so indexes hold while a sequence runs.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace sc {

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void SequenceScheduler::start(Component& owner, Sequence sequence) {
    // From here the scheduler must destroy the frame on every path.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    if (h.done()) {
        // The error lives in the promise, so it is copied out before destroy() frees it.
        auto error = h.promise().error;
        h.destroy();
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                world_.reportError(&owner, "sequence", ex.what());
            }
        }
        return;
    }
    // A sequence started on an object outside the active hierarchy ends at once.
    if (!owner.object().activeInHierarchy()) h.promise().cancelled = true;
    entries_.push_back({h, owner.slotId()});
}

void SequenceScheduler::endFor(const Component& owner) {
    for (auto& e : entries_)
        if (e.handle && e.owner == owner.slotId()) e.handle.promise().cancelled = true;
}

void SequenceScheduler::destroyFor(const Component& owner) {
    for (auto& e : entries_) {
        if (e.handle && e.owner == owner.slotId()) {
            // A sequence destroying its own owner is still running: it is freed
            // by the sweep once it has suspended.
            e.handle.promise().cancelled = true;
            // While a sequence is being resumed, entries keep their places, because resumeWhere()
            // is still indexing the vector.
            if (!resuming_) {
                e.handle.destroy();
                e.handle = {};
            }
        }
    }
    if (!resuming_) sweep();
}

size_t SequenceScheduler::countFor(const Component& owner) const {
    // Cancelled sequences awaiting release are left out here, although count() includes them.
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.handle && e.owner == owner.slotId() && !e.handle.promise().cancelled;
    }));
}

void SequenceScheduler::resumeDue(uint64_t frame, double scaledTime, double realTime) {
    resumeWhere(false, frame, scaledTime, realTime);
}

void SequenceScheduler::resumeEndOfFrame() { resumeWhere(true, 0, 0, 0); }

void SequenceScheduler::resumeWhere(bool endOfFrame, uint64_t frame, double scaledTime, double realTime) {
    // Sequences started during this pass wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The handle is copied because a resumed sequence may call start(), which can reallocate
        // entries_.
        Sequence::Handle h = entries_[i].handle;
        if (!h) continue;
        auto& p = h.promise();
        if (p.cancelled) {
            h.destroy();
            entries_[i].handle = {};
            continue;
        }
        const SequenceWait& w = p.wait;
        bool due = false;
        if (endOfFrame) {
            due = w.kind == WaitKind::EndOfFrame;
        } else {
            switch (w.kind) {
            case WaitKind::Frame: due = frame > w.frame; break;
            // The frame test holds even a zero-length wait to a later frame: set in frame 10 until
            // 2.0, it is not due in frame 10 at time 2.0, but is in frame 11.
            case WaitKind::ScaledSeconds: due = frame > w.frame && scaledTime >= w.until; break;
            case WaitKind::RealSeconds: due = realTime >= w.until; break;
            default: break;
            }
        }
        if (!due) continue;
        Component* owner = world_.component(entries_[i].owner);
        if (!owner) {
            h.destroy();
            entries_[i].handle = {};
            continue;
        }
        // Cleared before resuming, so the elapsed wait cannot make the sequence due again.
        p.wait = {};
        resuming_ = true;
        h.resume();
        resuming_ = false;
        if (h.done()) {
            auto error = p.error;
            h.destroy();
            entries_[i].handle = {};
            if (error) {
                // Looked up again, since the sequence may have destroyed its owner while running.
                Component* c = world_.component(entries_[i].owner);
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& ex) {
                    world_.reportError(c, "sequence", ex.what());
                }
            }
        }
    }
    sweep();
}

void SequenceScheduler::sweep() {
    // Keeps the remaining entries in order, which preserves resuming in start order.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

} // namespace sc
