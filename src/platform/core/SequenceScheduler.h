#pragma once
// Holds the suspended timed sequences of the run's components and resumes them
// at their moments: frame, scaled-seconds and real-seconds waits in the frame's
// sequence phase, end-of-frame waits after rendering. Sequences resume in the
// order they were started.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace sc {

class World;
class Component;

class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world) : world_(world) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    void start(Component& owner, Sequence sequence);
    // Marks the owner's sequences ended; each stops at its next wait.
    void endFor(const Component& owner);
    // Frees the owner's sequences now (the owner is being destroyed).
    void destroyFor(const Component& owner);
    void resumeDue(uint64_t frame, double scaledTime, double realTime);
    void resumeEndOfFrame();
    size_t count() const { return entries_.size(); }
    size_t countFor(const Component& owner) const;

private:
    struct Entry {
        Sequence::Handle handle;
        Handle<World> owner;
    };
    void resumeWhere(bool endOfFrame, uint64_t frame, double scaledTime, double realTime);
    void sweep();

    World& world_;
    std::vector<Entry> entries_;
    bool resuming_ = false;
};

} // namespace sc
