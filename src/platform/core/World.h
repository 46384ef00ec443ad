#pragma once
// The run's objects and components, in slot tables, and their lifecycle.
//
// Moments (the game relies on these exactly):
// - created: once, the first time the component's object is active in the
//   hierarchy — at scene load, inside addComponent on an active object, or at the
//   object's first activation. Then "activated" at once when enabled.
// - activated: after "created" when enabled, then each time the object becomes
//   active in the hierarchy or the component is enabled.
// - first frame: at the start of the first update phase in which the component is
//   enabled and its object active; the pass repeats until nothing is pending.
// - every frame: each update phase, for enabled components of active objects, in
//   creation order, over the components present when the pass began. The pass
//   walks a list of started, active components only; a component enabled (or
//   started) after the pass began joins it for the next frame, and one disabled
//   leaves it (both without changing the others' order).
// - deactivated: the object leaves the active hierarchy, the component is disabled,
//   or before it is destroyed while active.
// - destroyed: at the end of the frame in which destroy was called (or at scene
//   unload / quit), after "deactivated"; only components that were created get it.
// - quit: once on every live created component, before the final destruction.
// Activation walks a subtree depth-first in child order: an object's components in
// order, then its children. Deactivation walks the same order. A scene is built
// object by object in file order; each component gets "created" then "activated"
// before the next component does.
// Searches (findFirst, findAll) see components of objects active in the hierarchy,
// enabled or not, in creation order.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameBatch.h"
#include "platform/core/RootList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/SlotTable.h"

namespace sc {

class Run;
class Log;

class World {
public:
    explicit World(Run& run);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // An empty active object in the active scene (root unless a parent is given).
    SceneObject& createObject(std::string name = "New Object", Ref<SceneObject> parent = {});
    // Deferred to the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Moves the object to the root first, then keeps it alive across scene loads.
    void markSurvivesSceneLoads(SceneObject& object);

    // The live object or component an id names in this world, or nullptr (also
    // for ids of another world).
    SceneObject* object(Handle<World> id) const { return objects_.find(id); }
    Component* component(Handle<World> id) const {
        Component* const* c = components_.find(id);
        return c ? *c : nullptr;
    }
    // This world's serial, stamped in every id it hands out (unique in the process).
    uint32_t serial() const { return serial_; }

    template <class T> T* findFirst() const;
    template <class T> std::vector<T*> findAll() const;
    // Roots of the active scene, then surviving roots, in order.
    std::vector<Ref<SceneObject>> roots() const;
    std::vector<Ref<SceneObject>> sceneRoots() const;
    std::vector<Ref<SceneObject>> survivingRoots() const;
    // "Root/Child/Grandchild" by names: the active scene first, then surviving
    // objects; first match in child order. Inactive objects count.
    Ref<SceneObject> findByPath(std::string_view path) const;
    // Every live object, in creation order.
    std::vector<Ref<SceneObject>> allObjects() const;

    // --- used by the scene loader ---
    // Objects and components made while building have no lifecycle until
    // finishBuild runs it object by object in the given (file) order.
    SceneObject& buildObject(std::string name, Ref<SceneObject> parent);
    Component& buildComponent(SceneObject& object, const TypeInfo& type);
    void finishBuild(const std::vector<Ref<SceneObject>>& fileOrder);

    // --- frame passes, called by the run ---
    void firstFramePass();
    void framePass();
    void ikPass(const std::vector<Ref<SceneObject>>& animated, int layer);
    void flushDestroyed();
    // Destroys every object that does not survive scene loads, at once.
    void unloadScene();
    void quit();

    // Runs a callback of a component, catching scene errors at its boundary.
    template <class F> bool guard(Component& c, const char* moment, F&& fn);
    void reportError(const Component* c, const char* moment, const std::string& cause);

    SequenceScheduler& sequences() { return sequences_; }
    Run& run() const { return run_; }
    Log& log() const;
    size_t objectCount() const { return liveObjects_; }

private:
    friend class SceneObject;
    friend class Component;

    // What a component keeps away from its own hot bytes, by its slot. A freed
    // slot is taken again only once its old component is gone (compactLists), so
    // these stay its own for as long as it exists (the slot's generation in the
    // table moves on when it is freed; the component's own stays here).
    struct ComponentInfo {
        const TypeInfo* type = nullptr;
        uint64_t order = 0;
        Handle<World> owner;
        uint32_t generation = 0;
    };
    const ComponentInfo& info(const Component& c) const { return componentInfo_[c.index_]; }
    // The owner of a component, or nullptr once it was freed or the component destroyed.
    SceneObject* ownerOf(const Component& c) const {
        return c.ownerTransform_ ? objects_.objectAt(info(c).owner.index) : nullptr;
    }
    void releaseComponentSlot(Component& c);

    SceneObject& newObject(std::string name, Ref<SceneObject> parent, bool built);
    Component& newComponent(SceneObject& object, const TypeInfo& type);
    void attachChild(SceneObject& parent, SceneObject& child);
    void detachFromParent(SceneObject& child);
    void attachRoot(SceneObject& object);
    void activateSubtree(SceneObject& o);
    void deactivateSubtree(SceneObject& o);
    void createAndActivate(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void setComponentEnabled(Component& c, bool enabled);
    void setObjectActive(SceneObject& o, bool active);
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void freeObject(SceneObject& o);
    void compactLists();
    // The every-frame list's membership: a started, activated component with an
    // every-frame hook joins (at the next pass); one deactivated leaves lazily.
    void joinFrameList(Component& c);
    void refreshFrameList();
    void cutFrameStretches();

    Run& run_;
    const uint32_t serial_;
    ObjectTable objects_;
    // Owners of the objects, by slot (the table holds their addresses).
    std::vector<std::unique_ptr<SceneObject>> ownedObjects_;
    // Components by slot; a released slot is free again once the graveyard is emptied.
    SlotTable<Component*, World> components_;
    std::vector<ComponentInfo> componentInfo_; // beside components_, by slot
    RootList sceneRoots_;
    RootList survivingRoots_;
    // Components in creation order (null once destroyed; compacted at frame end).
    std::vector<Component*> all_;
    // Started and active, in creation order. Only the components' addresses: the
    // pass streams through it, and 8 bytes a member keep that stream short.
    std::vector<Component*> frameList_;
    std::vector<Component*> frameJoining_; // join the list at the next pass
    // The list cut into stretches of neighbours of one class, each run by its class's
    // loop (FrameBatch); cut again at the first pass after the list changes.
    struct FrameStretch {
        uint32_t from = 0, to = 0;
        FrameBatch::Fn run = nullptr;
    };
    std::vector<FrameStretch> frameStretches_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<SceneObject>> objectGraveyard_;
    SequenceScheduler sequences_;
    uint64_t nextOrder_ = 1;
    size_t liveObjects_ = 0;
    bool listsDirty_ = false;
    bool frameListStale_ = false;      // a member was deactivated since the last pass
    bool frameStretchesStale_ = false; // frameList_ changed since they were cut
    bool inFramePass_ = false;         // framePass is walking frameList_
};

template <class T> T* World::findFirst() const {
    for (Component* c : all_)
        if (c && !c->destroyRequested_ && c->object().activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T> std::vector<T*> World::findAll() const {
    // Whether a class of component is a T, found once per class (its TypeInfo, one per
    // class) and thread: a search tries every component of the world, and a cast that
    // fails walks the class's bases each time.
    // Components of one class are often made one after another (a scene's dressing, a
    // rig), so the last class's answer is tried before the table; and the class before
    // the object's active flag, which would read every component's object.
    thread_local std::unordered_map<const TypeInfo*, bool> isT;
    std::vector<T*> out;
    const TypeInfo* lastType = nullptr;
    bool lastIsT = false;
    for (Component* c : all_) {
        if (!c || c->destroyRequested_) continue;
        if (const TypeInfo* type = info(*c).type) {
            if (type != lastType) {
                const auto [known, fresh] = isT.try_emplace(type, false);
                if (fresh) known->second = dynamic_cast<T*>(c) != nullptr;
                lastType = type;
                lastIsT = known->second;
            }
            if (!lastIsT) continue;
        }
        if (!c->object().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class F> bool World::guard(Component& c, const char* moment, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportError(&c, moment, e.what());
    }
    return false;
}

} // namespace sc
