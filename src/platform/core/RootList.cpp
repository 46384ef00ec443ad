/*
 * Keeps an ordered list of roots in which removal blanks an entry instead of shifting the rest.
 * Each object's stored place makes removal direct. Squeezing rewrites those places, so list and
 * objects must change together.
 */
#include "platform/core/RootList.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sc {

void RootList::push(SceneObject& o) {
    o.rootPlace_ = items_.size();
    items_.push_back(o.slotId());
}

// A fifth root's third removal squeezes, since 3 * 2 > 5; two holes stay.
void RootList::remove(SceneObject& o) {
    size_t place = o.rootPlace_;
    if (place >= items_.size() || items_[place] != o.slotId()) {
        // Not where it was put: look for it (and do nothing if it is not here).
        auto it = std::find(items_.begin(), items_.end(), o.slotId());
        if (it == items_.end()) return;
        place = size_t(it - items_.begin());
    }
    items_[place] = {};
    ++holes_;
    if (holes_ * 2 > items_.size()) squeeze(o.world());
}

std::vector<Handle<World>> RootList::ids() const {
    std::vector<Handle<World>> out;
    out.reserve(size());
    forEach([&](Handle<World> id) { out.push_back(id); });
    return out;
}

void RootList::squeeze(World& world) {
    size_t kept = 0;
    for (const Handle<World>& id : items_) {
        if (!id.valid()) continue;
        // Entries move only towards the front, so writing in place overwrites nothing unread.
        if (SceneObject* o = world.object(id)) o->rootPlace_ = kept;
        items_[kept++] = id;
    }
    items_.resize(kept);
    holes_ = 0;
}

} // namespace sc
