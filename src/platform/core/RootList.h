#pragma once
// The roots of one scene (or the surviving roots) in order. Removing a root leaves
// a hole at its place (each root knows its place), and the holes are squeezed out
// once they are half the list, so unloading n roots one by one costs O(n), not the
// O(n^2) of erasing from the front of a vector, and the order of the roots that
// stay never changes (no swap-and-pop: paths and searches rely on it).
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace sc {

class SceneObject;
class World;

class RootList {
public:
    void push(SceneObject& o);
    void remove(SceneObject& o);
    // The live roots in order.
    std::vector<Handle<World>> ids() const;
    template <class F> void forEach(F&& fn) const {
        for (const Handle<World>& id : items_)
            if (id.valid()) fn(id);
    }
    // In order, with a none id at each removed root's place (until squeezed out).
    const std::vector<Handle<World>>& withHoles() const { return items_; }
    size_t size() const { return items_.size() - holes_; }

private:
    void squeeze(World& world);
    std::vector<Handle<World>> items_;
    size_t holes_ = 0;
};

} // namespace sc
