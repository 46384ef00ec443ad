/*
 * Creates, activates, steps and frees scene objects and their components, calling game code at
 * each moment. Flags on the object and component record how far each has come, and they are set
 * before the callback runs, so a callback can re-enter these methods. New components wait in
 * pendingStart_ until firstFramePass starts them, then pass through frameJoining_ into frameList_,
 * which framePass walks. Destruction is queued, carried out by flushDestroyed, and the memory is
 * released only in compactLists, once no list still points to it. Loader-built objects stay
 * outside all this until finishBuild.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Run.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"

namespace sc {

namespace {
// Serials start at 1, so that an id that was never stamped names no world.
std::atomic<uint32_t> g_nextSerial{1};
} // namespace

// Members are initialized in declaration order, so serial_ is ready when both tables take it.
// Relaxed ordering is enough for the counter, because the atomic increment alone gives two worlds
// on different threads different serials.
World::World(Run& run)
    : run_(run), serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)), objects_(serial_),
      components_(serial_), sequences_(*this) {}

// Emptying these containers here means the objects and components go while the slot tables and
// sequences_ still exist. Left to member destruction, which runs in reverse declaration order,
// sequences_ would go first.
World::~World() {
    // Quit (or the owner) has already run the hooks; free what is left without
    // calling back into game code.
    for (auto& o : ownedObjects_) o.reset();
    componentGraveyard_.clear();
    objectGraveyard_.clear();
}

Log& World::log() const { return run_.log(); }

// ---- slots ----

SceneObject& World::newObject(std::string name, Ref<SceneObject> parent, bool built) {
    // The slot is opened before the object exists because the constructor takes its id; fill then
    // publishes the address. ownedObjects_ runs parallel to the table by slot index, so opening
    // slot 4 with four owners grows it to five.
    const Handle<World> id = objects_.open();
    if (id.index >= ownedObjects_.size()) ownedObjects_.resize(id.index + 1);
    ownedObjects_[id.index].reset(new SceneObject(*this, objects_, id, nextOrder_++, std::move(name)));
    SceneObject& o = *ownedObjects_[id.index];
    objects_.fill(id, &o);
    o.built_ = built;
    ++liveObjects_;
    // A parent ref that is empty or no longer names a live object is not an error: the new object
    // becomes a root.
    if (SceneObject* p = object(parent.id()))
        attachChild(*p, o);
    else
        attachRoot(o);
    return o;
}

Component& World::newComponent(SceneObject& object, const TypeInfo& type) {
    SC_ASSERT(type.create, "type " + type.name + " has no factory; register a concrete type");
    std::unique_ptr<Component> c = type.create();
    const uint32_t index = components_.insert(c.get());
    // componentInfo_ grows in step with the table. A brand new slot has the index just past its
    // end, while a recycled slot has its old entry overwritten below, so nothing of the previous
    // component remains.
    if (index == componentInfo_.size()) componentInfo_.push_back({});
    componentInfo_[index] = {.type = &type,
                             .order = nextOrder_++,
                             .owner = object.slotId(),
                             .generation = components_.handle(index).generation};
    c->run_ = &run_;
    c->index_ = index;
    // This pointer also serves as the sign that the component still has an owner: ownerOf returns
    // null once it is cleared, so it must be set before anything asks for the owner.
    c->ownerTransform_ = &object.local();
    Component& ref = *c;
    object.components_.push_back(std::move(c));
    return ref;
}

// ---- hierarchy ----

void World::attachRoot(SceneObject& o) {
    o.parent_ = {};
    (o.survives_ ? survivingRoots_ : sceneRoots_).push(o);
}

// The child takes over the parent's survives_ flag, which keeps a parent and the child attached
// here on the same side of a scene unload.
void World::attachChild(SceneObject& parent, SceneObject& child) {
    child.parent_ = parent.ref();
    child.survives_ = parent.survives_;
    parent.children_.push_back(child.ref());
}

// Must run while survives_ still has the value it had when a root was attached, since the flag
// selects the list to remove it from. Siblings keep their relative order.
void World::detachFromParent(SceneObject& child) {
    if (SceneObject* p = child.parentObject()) {
        auto it = std::find(p->children_.begin(), p->children_.end(), child.ref());
        if (it != p->children_.end()) p->children_.erase(it);
    } else {
        (child.survives_ ? survivingRoots_ : sceneRoots_).remove(child);
    }
    child.parent_ = {};
}

void World::markSurvivesSceneLoads(SceneObject& o) {
    if (o.survives_ && !o.parent_) return;
    // Position and rotation are read while the old parent still applies and written back as local
    // values after the move, when there is no parent left to combine them with.
    Vec3 pos = o.position();
    Quat rot = o.rotation();
    detachFromParent(o);
    // The whole subtree moves with it.
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* s = stack.back();
        stack.pop_back();
        s->survives_ = true;
        for (auto& c : s->children_)
            if (SceneObject* co = object(c.id())) stack.push_back(co);
    }
    attachRoot(o);
    o.local().position = pos;
    o.local().rotation() = rot;
    // Losing the parent can change whether the object is active. A child with activeSelf_ set
    // under a hidden parent becomes a root here, so its subtree is activated now.
    setObjectActive(o, o.activeSelf_);
}

namespace {
void appendRefs(const RootList& list, std::vector<Ref<SceneObject>>& out) {
    list.forEach([&](Handle<World> id) { out.push_back(Ref<SceneObject>::fromId(id)); });
}
} // namespace

std::vector<Ref<SceneObject>> World::roots() const {
    std::vector<Ref<SceneObject>> out;
    out.reserve(sceneRoots_.size() + survivingRoots_.size());
    appendRefs(sceneRoots_, out);
    appendRefs(survivingRoots_, out);
    return out;
}
std::vector<Ref<SceneObject>> World::sceneRoots() const {
    std::vector<Ref<SceneObject>> out;
    appendRefs(sceneRoots_, out);
    return out;
}
std::vector<Ref<SceneObject>> World::survivingRoots() const {
    std::vector<Ref<SceneObject>> out;
    appendRefs(survivingRoots_, out);
    return out;
}

// Names need not be unique, so a failed search below one root goes on to the next root of the same
// name: for "A/B" with two roots "A", the second is tried when the first has no "B". An empty
// remainder ends the search, so "A/" finds the same object as "A".
Ref<SceneObject> World::findByPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const RootList* list : {&sceneRoots_, &survivingRoots_}) {
        for (Handle<World> id : list->withHoles()) {
            SceneObject* o = id.valid() ? object(id) : nullptr;
            if (!o || o->name_ != first) continue;
            if (rest.empty()) return o->ref();
            if (auto found = o->find(rest)) return found;
        }
    }
    return {};
}

std::vector<Ref<SceneObject>> World::allObjects() const {
    std::vector<SceneObject*> live;
    for (uint32_t i = 0; i < objects_.capacity(); ++i)
        if (SceneObject* o = objects_.objectAt(i)) live.push_back(o);
    // Slots are reused, so a young object can sit in a low slot; sorting by order_ restores
    // creation order.
    std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->order_ < b->order_; });
    std::vector<Ref<SceneObject>> out;
    out.reserve(live.size());
    for (auto* o : live) out.push_back(o->ref());
    return out;
}

// ---- lifecycle ----

SceneObject& World::createObject(std::string name, Ref<SceneObject> parent) {
    SceneObject& o = newObject(std::move(name), parent, true);
    SceneObject* p = object(parent.id());
    // The flag is set directly, without activateSubtree, because the new object has no components
    // or children to call back. Under a parent that is inactive in the hierarchy it starts
    // inactive too.
    o.activeInHierarchy_ = o.activeSelf_ && (!p || p->activeInHierarchy_);
    return o;
}

SceneObject& World::buildObject(std::string name, Ref<SceneObject> parent) {
    // With built_ false, setObjectActive only records the wish and activateSubtree passes the
    // object by, so no callback reaches it before finishBuild.
    return newObject(std::move(name), parent, false);
}

Component& World::buildComponent(SceneObject& object, const TypeInfo& type) {
    return newComponent(object, type);
}

// Parents must come before their children in fileOrder. The active state is taken from the
// parent's current flag and the loop does not descend, so a child listed first would see an
// inactive parent and get no callbacks here.
void World::finishBuild(const std::vector<Ref<SceneObject>>& fileOrder) {
    for (const auto& ref : fileOrder) {
        SceneObject* o = object(ref.id());
        if (!o || o->built_) continue;
        o->built_ = true;
        SceneObject* p = o->parentObject();
        bool active = o->activeSelf_ && (!p || p->activeInHierarchy_);
        if (!active || o->destroyRequested_) continue;
        o->activeInHierarchy_ = true;
        // Components added during these callbacks were already handled by addComponent.
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
            // Already created components are skipped, as a callback may have hidden and shown the
            // object again, which creates the remaining ones through activateSubtree.
            Component& c = *o->components_[i];
            if (!c.created_) createAndActivate(c);
        }
    }
}

void World::createAndActivate(Component& c) {
    // Set before onCreate so that an activation triggered from inside the callback does not create
    // the component twice. It is also in all_ by then, so searches made by the callback can find
    // it.
    c.created_ = true;
    all_.push_back(&c);
    pendingStart_.push_back(&c);
    c.startPending_ = true;
    guard(c, "created", [&] { c.onCreate(); });
    // Checked after the callback, which may have disabled the component or hidden its object. A
    // std::exception from onCreate is reported by guard and does not prevent activation.
    if (c.enabled_ && !c.destroyed_ && c.object().activeInHierarchy_) activateComponent(c);
}

void World::activateComponent(Component& c) {
    if (c.activated_) return;
    c.activated_ = true;
    // Only a component that has had its first frame rejoins the frame list here; a new one joins
    // from firstFramePass.
    if (c.started_) joinFrameList(c);
    guard(c, "activated", [&] { c.onActivate(); });
}

void World::deactivateComponent(Component& c) {
    if (!c.activated_) return;
    c.activated_ = false;
    // The entry stays in frameList_ until the next refresh. A component disabled and enabled again
    // before then keeps its place, because inFrameList_ is still true and joinFrameList does
    // nothing.
    frameListStale_ = true;
    guard(c, "deactivated", [&] { c.onDeactivate(); });
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    SceneObject* o = ownerOf(c);
    // Before creation only the flag changes; createAndActivate reads it later. After destruction
    // no further callback may be sent.
    if (!o || !c.created_ || c.destroyed_) return;
    if (enabled) {
        if (o->activeInHierarchy_) activateComponent(c);
    } else {
        deactivateComponent(c);
    }
}

void World::setObjectActive(SceneObject& o, bool active) {
    o.activeSelf_ = active;
    if (!o.built_) return;
    SceneObject* p = o.parentObject();
    // The object's own flag and its effective state are separate. Showing a child of a hidden
    // parent gives false here, equal to its current state, so only activeSelf_ is kept, and the
    // child is activated when the parent's walk reaches it.
    bool shouldBe = active && (!p || p->activeInHierarchy_) && !o.destroyRequested_;
    if (shouldBe == o.activeInHierarchy_) return;
    if (shouldBe)
        activateSubtree(o);
    else
        deactivateSubtree(o);
}

void World::activateSubtree(SceneObject& o) {
    if (o.activeInHierarchy_ || !o.built_ || !o.activeSelf_ || o.destroyRequested_) return;
    o.activeInHierarchy_ = true;
    // Indexed with the size read afresh each round, because callbacks may add components and make
    // the vector reallocate; iterators or a saved size would not hold.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) return; // a callback hid the object again
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.created_)
            createAndActivate(c);
        else if (c.enabled_)
            activateComponent(c);
    }
    // Children as they are when the walk reaches them.
    for (size_t i = 0; i < o.children_.size(); ++i) {
        if (!o.activeInHierarchy_) return;
        if (SceneObject* child = object(o.children_[i].id())) activateSubtree(*child);
    }
}

void World::deactivateSubtree(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    // Cleared before the callbacks, so they already see the object as inactive, and a nested call
    // for the same object returns at the check above.
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Sequences end before the deactivated callback, even for a component that was disabled.
        // Disabling a single component through setComponentEnabled does not make this call.
        sequences_.endFor(c);
        deactivateComponent(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (SceneObject* child = object(o.children_[i].id())) deactivateSubtree(*child);
}

void World::destroy(SceneObject& o) {
    if (o.destroyRequested_) return;
    // Keeps a second destroy call from queuing the object twice, and stops activateSubtree from
    // activating it. The queue holds a ref, not a pointer, so an object freed earlier along with
    // its parent is simply not found at the flush.
    o.destroyRequested_ = true;
    destroyObjects_.push_back(o.ref());
}

void World::destroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyComponents_.push_back(Ref<Component>(&c));
}

void World::flushDestroyed() {
    // A destroyed callback may destroy more; go on until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is taken into a local before the walk, since callbacks may append to
        // destroyComponents_; what they add is handled in the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = component(r.id())) destroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (SceneObject* o = object(r.id())) destroyNow(*o);
    }
    if (listsDirty_) compactLists();
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    deactivateComponent(c);
    c.destroyed_ = true;
    if (c.created_) guard(c, "destroyed", [&] { c.onDestroy(); });
    sequences_.destroyFor(c);
    // The owner is looked up before ownerTransform_ is cleared, as ownerOf would return null
    // afterwards.
    SceneObject* o = ownerOf(c);
    releaseComponentSlot(c);
    listsDirty_ = true;
    if (o) {
        auto it = std::find_if(o->components_.begin(), o->components_.end(),
                               [&](const auto& up) { return up.get() == &c; });
        if (it != o->components_.end()) {
            // Freed once the pass lists no longer hold it (compactLists).
            c.ownerTransform_ = nullptr;
            componentGraveyard_.push_back(std::move(*it));
            o->components_.erase(it);
        }
    }
}

void World::destroyNow(SceneObject& o) {
    o.destroyRequested_ = true;
    // Leaves the active hierarchy first (deactivated), then every created
    // component of the subtree is told it is destroyed, children first.
    if (o.activeInHierarchy_) deactivateSubtree(o);
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* s = stack.back();
        stack.pop_back();
        s->destroyRequested_ = true;
        order.push_back(s);
        for (auto& c : s->children_)
            if (SceneObject* co = object(c.id())) stack.push_back(co);
    }
    // Parents enter order before their descendants, so walking it backwards puts children first.
    // For A with children B and C, and D under B, order is A, C, B, D and the callbacks run for D,
    // B, C, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* s = *it;
        for (size_t i = 0; i < s->components_.size(); ++i) {
            Component& c = *s->components_[i];
            if (c.destroyed_) continue;
            deactivateComponent(c);
            c.destroyed_ = true;
            if (c.created_) guard(c, "destroyed", [&] { c.onDestroy(); });
        }
    }
    detachFromParent(o);
    // Freeing waits until every callback of the subtree has run, so a destroyed hook can still
    // reach the other objects in it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) freeObject(**it);
}

void World::freeObject(SceneObject& o) {
    for (auto& up : o.components_) {
        Component& c = *up;
        c.ownerTransform_ = nullptr;
        sequences_.destroyFor(c);
        releaseComponentSlot(c);
    }
    listsDirty_ = true;
    const uint32_t index = o.id_.index;
    // Closing the slot makes existing refs to the object resolve to nothing, while the object
    // itself lives on in the graveyard with its components.
    objects_.close(index);
    --liveObjects_;
    // Freed once the pass lists no longer hold its components (compactLists).
    objectGraveyard_.push_back(std::move(ownedObjects_[index]));
}

void World::releaseComponentSlot(Component& c) {
    // A repeated release does nothing, and a slot that now holds another component is left alone.
    if (!components_.used(c.index_) || components_.at(c.index_) != &c) return;
    components_.retire(c.index_);
}

void World::compactLists() {
    // Called back from inside the every-frame pass (a callback ended the world):
    // the pass still walks the list, so it is compacted at the next flush.
    if (inFramePass_) return;
    auto gone = [](Component* p) { return p == nullptr || p->destroyed_; };
    // The lists are filtered first because the test reads destroyed_ from the components, which
    // must still be in memory. Then the graveyards are emptied, and only then are retired slots
    // recycled, so a slot's info is not overwritten while its old component exists.
    std::erase_if(all_, gone);
    if (std::erase_if(frameList_, gone) > 0) frameStretchesStale_ = true;
    std::erase_if(frameJoining_, gone);
    std::erase_if(pendingStart_, gone);
    componentGraveyard_.clear();
    objectGraveyard_.clear();
    components_.recycle();
    listsDirty_ = false;
}

void World::unloadScene() {
    for (Handle<World> id : sceneRoots_.ids())
        if (SceneObject* o = object(id)) destroyNow(*o);
    // Anything queued for destruction meanwhile goes too.
    flushDestroyed();
}

void World::quit() {
    // Indexed because a quit hook may create components; those are appended to all_ and get the
    // call as well.
    for (size_t i = 0; i < all_.size(); ++i) {
        Component* c = all_[i];
        if (c && !c->destroyed_) guard(*c, "quit", [&] { c->onQuit(); });
    }
}

// ---- passes ----

void World::firstFramePass() {
    // Repeats until nothing new became pending during the pass.
    bool again = true;
    while (again) {
        again = false;
        // Only the entries present at the start are walked in this round; later arrivals have
        // indexes from n on and cause another round if they are active. Inactive ones stay pending
        // for a later call without keeping the loop going.
        const size_t n = pendingStart_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = pendingStart_[i];
            if (!c || c->started_ || c->destroyed_) continue;
            if (!c->activated_) continue;
            c->started_ = true;
            c->startPending_ = false;
            // The entry is blanked, not erased, so the indexes stay valid during the walk;
            // compactLists removes the nulls.
            pendingStart_[i] = nullptr;
            listsDirty_ = true;
            joinFrameList(*c);
            guard(*c, "first frame", [&] { c->onFirstFrame(); });
        }
        for (size_t i = n; i < pendingStart_.size(); ++i)
            if (pendingStart_[i] && pendingStart_[i]->activated_) again = true;
        // Components enabled during the pass that were already in the list.
        if (!again)
            for (size_t i = 0; i < n; ++i)
                if (pendingStart_[i] && pendingStart_[i]->activated_ && !pendingStart_[i]->started_)
                    again = true;
    }
}

void World::joinFrameList(Component& c) {
    // The type's hasFrame keeps components without an every-frame hook out of the list altogether.
    if (c.inFrameList_ || !info(c).type->hasFrame) return;
    c.inFrameList_ = true;
    frameJoining_.push_back(&c);
}

void World::refreshFrameList() {
    auto leaves = [](Component* c) {
        if (c->activated_ && c->started_ && !c->destroyed_) return false;
        // Resetting the flag as the entry goes lets joinFrameList add the component again when it
        // is next activated.
        c->inFrameList_ = false;
        return true;
    };
    if (frameListStale_) {
        if (std::erase_if(frameList_, leaves) > 0) frameStretchesStale_ = true;
        frameListStale_ = false;
    }
    if (frameJoining_.empty()) return;
    frameStretchesStale_ = true;
    std::erase_if(frameJoining_, leaves);
    std::sort(frameJoining_.begin(), frameJoining_.end(),
              [&](const Component* a, const Component* b) { return info(*a).order < info(*b).order; });
    const size_t old = frameList_.size();
    frameList_.insert(frameList_.end(), frameJoining_.begin(), frameJoining_.end());
    frameJoining_.clear();
    // Newly started components are usually the newest: then the list stays sorted
    // as it is; a re-enabled older one is merged into its place.
    if (old > 0 && old < frameList_.size() && info(*frameList_[old - 1]).order > info(*frameList_[old]).order)
        std::inplace_merge(
            frameList_.begin(), frameList_.begin() + std::ptrdiff_t(old), frameList_.end(),
            [&](const Component* a, const Component* b) { return info(*a).order < info(*b).order; });
}

// Neighbours that share a run function form one half-open range. Classes A, A, B, A with a loop
// each give [0,2), [2,3) and [3,4), so the order of the list is kept. Types without their own loop
// use runVirtual and can share a stretch.
void World::cutFrameStretches() {
    frameStretches_.clear();
    for (size_t i = 0; i < frameList_.size(); ++i) {
        const Component& c = *frameList_[i];
        FrameBatch::Fn run = c.destroyed_ ? nullptr : info(c).type->frameBatch;
        if (!run) run = &FrameBatch::runVirtual;
        if (!frameStretches_.empty() && frameStretches_.back().run == run)
            frameStretches_.back().to = uint32_t(i + 1);
        else
            frameStretches_.push_back({uint32_t(i), uint32_t(i + 1), run});
    }
    frameStretchesStale_ = false;
}

void World::framePass() {
    refreshFrameList();
    if (frameStretchesStale_) cutFrameStretches();
    // Nothing edits the list or its stretches while the pass runs: components enabled
    // or started meanwhile join at the next pass, and compactLists waits for the pass
    // to end (a callback that ends the world destroys everything; those entries are
    // then skipped by their flags). So the pass walks a fixed array, in its order.
    Component* const* const list = frameList_.data();
    const size_t n = frameList_.size();
    inFramePass_ = true;
    // The destructor clears inFramePass_ even when an exception leaves the pass; a flag left set
    // would make compactLists return early from then on.
    struct PassEnd {
        bool& flag;
        ~PassEnd() { flag = false; }
    } passEnd{inFramePass_};
    for (const FrameStretch& s : frameStretches_) s.run(list, s.from, s.to, n, *this);
}

void World::ikPass(const std::vector<Ref<SceneObject>>& animated, int layer) {
    for (const auto& r : animated) {
        SceneObject* o = object(r.id());
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that has not had its first frame is left out, so onIK never comes before
            // onFirstFrame.
            if (c.activated_ && c.started_) guard(c, "IK pass", [&] { c.onIK(layer); });
        }
    }
}

void World::reportError(const Component* c, const char* moment, const std::string& cause) {
    std::string where = "?";
    std::string type = "?";
    if (c) {
        // The component's info outlives its slot's release, so the type is still known for an
        // error raised late. When the owner is gone the place stays "?", and a null component
        // gives "Scene error in ? (?, moment): cause".
        if (const TypeInfo* t = info(*c).type) type = t->name;
        if (SceneObject* o = object(info(*c).owner)) where = o->path();
    }
    log().error("Scene error in " + where + " (" + type + ", " + moment + "): " + cause);
}

} // namespace sc
