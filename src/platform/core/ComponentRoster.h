#pragma once
// Handles to every created component of one class T, in the order the world created them
// (the order World::findAll gives). The class keeps it itself: add() from its "created"
// hook, remove() from its "destroyed" hook. For the few classes the runtime looks up in
// every frame (the main camera, the audio listener), so that a frame's lookup walks a
// handful of handles instead of every component of the world.
//
// first() re-checks each handle as it goes and skips what a world search would not see:
// a component gone or marked for destruction, or on an object not active in the hierarchy.
// One roster per run (Run::statics).
#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sc {

template <class T> class ComponentRoster {
public:
    static ComponentRoster& of(Run& run) { return run.statics<ComponentRoster>(); }

    void add(T& component) { members_.push_back(Ref<T>(&component)); }
    void remove(T& component) {
        const Handle<World> id = component.slotId();
        std::erase_if(members_, [&](const Ref<T>& r) { return r.id() == id; });
    }

    // The first member a search of `world` (the run's) would see for which `accept(T&)`
    // holds, or null. Looked up in that world, not the current run's, so it answers the
    // same while another run is current. Valid inside the current callback only.
    template <class Accept> T* first(const World& world, Accept&& accept) const {
        for (const Ref<T>& r : members_) {
            T* c = static_cast<T*>(world.component(r.id()));
            if (!c || c->destroyRequested() || !c->object().activeInHierarchy()) continue;
            if (accept(*c)) return c;
        }
        return nullptr;
    }
    std::size_t size() const { return members_.size(); }

private:
    std::vector<Ref<T>> members_;
};

} // namespace sc
