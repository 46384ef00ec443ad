#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Run.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"

namespace sc {

World::World(Run& run) : run_(run), sequences_(*this) {}

World::~World() {
    // Quit (or the owner) has already run the hooks; free what is left without
    // calling back into game code.
    for (auto& slot : objects_) slot.object.reset();
    componentGraveyard_.clear();
    objectGraveyard_.clear();
}

Log& World::log() const { return run_.log(); }

// ---- slots ----

SceneObject& World::newObject(std::string name, Ref<SceneObject> parent, bool built) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = uint32_t(objects_.size());
        objects_.push_back({});
    }
    ObjectSlot& slot = objects_[index];
    SlotId id{index, slot.generation};
    slot.object.reset(new SceneObject(*this, id, nextOrder_++, std::move(name)));
    SceneObject& o = *slot.object;
    o.built_ = built;
    ++liveObjects_;
    if (SceneObject* p = parent.get())
        attachChild(*p, o);
    else
        attachRoot(o);
    return o;
}

Component& World::newComponent(SceneObject& object, const TypeInfo& type) {
    SC_ASSERT(type.create, "type " + type.name + " has no factory; register a concrete type");
    std::unique_ptr<Component> c = type.create();
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = uint32_t(components_.size());
        components_.push_back({});
    }
    ComponentSlot& slot = components_[index];
    slot.component = c.get();
    c->world_ = this;
    c->run_ = &run_;
    c->type_ = &type;
    c->id_ = SlotId{index, slot.generation};
    c->owner_ = object.ref();
    c->order_ = nextOrder_++;
    Component& ref = *c;
    object.components_.push_back(std::move(c));
    return ref;
}

SceneObject* World::object(SlotId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::component(SlotId id) const {
    if (id.index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[id.index];
    return s.generation == id.generation ? s.component : nullptr;
}

// ---- hierarchy ----

void World::attachRoot(SceneObject& o) {
    o.parent_ = {};
    (o.survives_ ? survivingRoots_ : sceneRoots_).push_back(o.ref());
}

void World::attachChild(SceneObject& parent, SceneObject& child) {
    child.parent_ = parent.ref();
    child.survives_ = parent.survives_;
    parent.children_.push_back(child.ref());
}

void World::detachFromParent(SceneObject& child) {
    auto drop = [&](std::vector<Ref<SceneObject>>& list) {
        auto it = std::find(list.begin(), list.end(), child.ref());
        if (it != list.end()) list.erase(it);
    };
    if (SceneObject* p = child.parent_.get())
        drop(p->children_);
    else
        drop(child.survives_ ? survivingRoots_ : sceneRoots_);
    child.parent_ = {};
}

void World::markSurvivesSceneLoads(SceneObject& o) {
    if (o.survives_ && !o.parent_) return;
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
            if (SceneObject* co = c.get()) stack.push_back(co);
    }
    attachRoot(o);
    o.localPosition_ = pos;
    o.localRotation_ = rot;
    setObjectActive(o, o.activeSelf_);
}

std::vector<Ref<SceneObject>> World::roots() const {
    std::vector<Ref<SceneObject>> out = sceneRoots_;
    out.insert(out.end(), survivingRoots_.begin(), survivingRoots_.end());
    return out;
}
std::vector<Ref<SceneObject>> World::sceneRoots() const { return sceneRoots_; }
std::vector<Ref<SceneObject>> World::survivingRoots() const { return survivingRoots_; }

Ref<SceneObject> World::findByPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto* list : {&sceneRoots_, &survivingRoots_}) {
        for (const auto& r : *list) {
            SceneObject* o = r.get();
            if (!o || o->name_ != first) continue;
            if (rest.empty()) return r;
            if (auto found = o->find(rest)) return found;
        }
    }
    return {};
}

std::vector<Ref<SceneObject>> World::allObjects() const {
    std::vector<SceneObject*> live;
    for (const auto& s : objects_)
        if (s.object) live.push_back(s.object.get());
    std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->order_ < b->order_; });
    std::vector<Ref<SceneObject>> out;
    out.reserve(live.size());
    for (auto* o : live) out.push_back(o->ref());
    return out;
}

// ---- lifecycle ----

SceneObject& World::createObject(std::string name, Ref<SceneObject> parent) {
    SceneObject& o = newObject(std::move(name), parent, true);
    SceneObject* p = parent.get();
    o.activeInHierarchy_ = o.activeSelf_ && (!p || p->activeInHierarchy_);
    return o;
}

SceneObject& World::buildObject(std::string name, Ref<SceneObject> parent) {
    return newObject(std::move(name), parent, false);
}

Component& World::buildComponent(SceneObject& object, const TypeInfo& type) {
    return newComponent(object, type);
}

void World::finishBuild(const std::vector<Ref<SceneObject>>& fileOrder) {
    for (const auto& ref : fileOrder) {
        SceneObject* o = ref.get();
        if (!o || o->built_) continue;
        o->built_ = true;
        SceneObject* p = o->parent_.get();
        bool active = o->activeSelf_ && (!p || p->activeInHierarchy_);
        if (!active || o->destroyRequested_) continue;
        o->activeInHierarchy_ = true;
        // Components added during these callbacks were already handled by addComponent.
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
            Component& c = *o->components_[i];
            if (!c.created_) createAndActivate(c);
        }
    }
}

void World::createAndActivate(Component& c) {
    c.created_ = true;
    all_.push_back(&c);
    if (c.type_->hasFrame) frameList_.push_back(&c);
    pendingStart_.push_back(&c);
    c.startPending_ = true;
    guard(c, "created", [&] { c.onCreate(); });
    if (c.enabled_ && !c.destroyed_ && c.object().activeInHierarchy_) activateComponent(c);
}

void World::activateComponent(Component& c) {
    if (c.activated_) return;
    c.activated_ = true;
    guard(c, "activated", [&] { c.onActivate(); });
}

void World::deactivateComponent(Component& c) {
    if (!c.activated_) return;
    c.activated_ = false;
    guard(c, "deactivated", [&] { c.onDeactivate(); });
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    SceneObject* o = c.owner_.get();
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
    SceneObject* p = o.parent_.get();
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
        if (SceneObject* child = o.children_[i].get()) activateSubtree(*child);
    }
}

void World::deactivateSubtree(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        sequences_.endFor(c);
        deactivateComponent(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (SceneObject* child = o.children_[i].get()) deactivateSubtree(*child);
}

void World::destroy(SceneObject& o) {
    if (o.destroyRequested_) return;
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
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
    if (listsDirty_) compactLists();
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    deactivateComponent(c);
    c.destroyed_ = true;
    if (c.created_) guard(c, "destroyed", [&] { c.onDestroy(); });
    sequences_.destroyFor(c);
    SceneObject* o = c.owner_.get();
    ComponentSlot& slot = components_[c.id_.index];
    slot.component = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeComponents_.push_back(c.id_.index);
    listsDirty_ = true;
    if (o) {
        auto it = std::find_if(o->components_.begin(), o->components_.end(),
                               [&](const auto& up) { return up.get() == &c; });
        if (it != o->components_.end()) {
            // Freed once the pass lists no longer hold it (compactLists).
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
            if (SceneObject* co = c.get()) stack.push_back(co);
    }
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
    for (auto it = order.rbegin(); it != order.rend(); ++it) freeObject(**it);
}

void World::freeObject(SceneObject& o) {
    for (auto& up : o.components_) {
        Component& c = *up;
        sequences_.destroyFor(c);
        ComponentSlot& slot = components_[c.id_.index];
        if (slot.component == &c) {
            slot.component = nullptr;
            if (++slot.generation == 0) slot.generation = 1;
            freeComponents_.push_back(c.id_.index);
        }
    }
    listsDirty_ = true;
    uint32_t index = o.id_.index;
    ObjectSlot& slot = objects_[index];
    if (++slot.generation == 0) slot.generation = 1;
    --liveObjects_;
    freeObjects_.push_back(index);
    // Freed once the pass lists no longer hold its components (compactLists).
    objectGraveyard_.push_back(std::move(slot.object));
}

void World::compactLists() {
    auto gone = [](Component* p) { return p == nullptr || p->destroyed_; };
    std::erase_if(all_, gone);
    std::erase_if(frameList_, gone);
    std::erase_if(pendingStart_, gone);
    componentGraveyard_.clear();
    objectGraveyard_.clear();
    listsDirty_ = false;
}

void World::unloadScene() {
    auto roots = sceneRoots_;
    for (auto& r : roots)
        if (SceneObject* o = r.get()) destroyNow(*o);
    // Anything queued for destruction meanwhile goes too.
    flushDestroyed();
}

void World::quit() {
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
        const size_t n = pendingStart_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = pendingStart_[i];
            if (!c || c->started_ || c->destroyed_) continue;
            if (!c->activated_) continue;
            c->started_ = true;
            c->startPending_ = false;
            pendingStart_[i] = nullptr;
            listsDirty_ = true;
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

void World::framePass() {
    const size_t n = frameList_.size();
    // Components are separate heap blocks, scattered among their objects' own
    // allocations: fetching the one 32 entries ahead hides much of the cache miss
    // that otherwise dominates the pass (its flags, then its own data).
    // Short lists stay in cache and skip it.
    constexpr size_t ahead = 32;
    const size_t prefetchEnd = n > 4096 ? n - ahead : 0;
    for (size_t i = 0; i < n; ++i) {
        if (i < prefetchEnd)
            if (Component* next = frameList_[i + ahead]) {
                __builtin_prefetch(next);
                __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
            }
        Component* c = frameList_[i];
        if (c && c->started_ && c->activated_) {
            try {
                c->onFrame();
            } catch (const std::exception& e) {
                reportError(c, "every frame", e.what());
            }
        }
    }
}

void World::ikPass(const std::vector<Ref<SceneObject>>& animated, int layer) {
    for (const auto& r : animated) {
        SceneObject* o = r.get();
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.activated_ && c.started_) guard(c, "IK pass", [&] { c.onIK(layer); });
        }
    }
}

void World::reportError(const Component* c, const char* moment, const std::string& cause) {
    std::string where = "?";
    std::string type = "?";
    if (c) {
        type = c->type_ ? c->type_->name : "?";
        if (SceneObject* o = c->owner_.get()) where = o->path();
    }
    log().error("Scene error in " + where + " (" + type + ", " + moment + "): " + cause);
}

} // namespace sc
