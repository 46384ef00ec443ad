#include "platform/core/RootList.h"

#include "platform/core/Assert.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sc {

void RootList::push(SceneObject& o) {
    o.rootPlace_ = items_.size();
    items_.push_back(o.slotId());
}

void RootList::remove(SceneObject& o) {
    SC_ASSERT(o.rootPlace_ < items_.size() && items_[o.rootPlace_] == o.slotId(),
              "RootList::remove: " + o.path() + " is not in this list; detach it from where it is");
    items_[o.rootPlace_] = {};
    ++holes_;
    if (holes_ * 2 > items_.size()) squeeze(o.world());
}

std::vector<SlotId> RootList::ids() const {
    std::vector<SlotId> out;
    out.reserve(size());
    forEach([&](SlotId id) { out.push_back(id); });
    return out;
}

void RootList::squeeze(World& world) {
    size_t kept = 0;
    for (const SlotId& id : items_) {
        if (!id.valid()) continue;
        if (SceneObject* o = world.object(id)) o->rootPlace_ = kept;
        items_[kept++] = id;
    }
    items_.resize(kept);
    holes_ = 0;
}

} // namespace sc
