#pragma once
// A scene object: name, tag, own active flag, a transform (local position,
// rotation, scale; parent; children in order) and components in the order they
// were added. Objects live in the run's World; game code holds Ref<SceneObject>.
// The lifecycle rules are in World.h.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ObjectTable.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

class Component;
class World;
struct TypeInfo;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // "Name (SceneObject)", the form the logs print.
    std::string textForm() const { return name_ + " (SceneObject)"; }
    // Root/Child/Grandchild by names.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: components get created/activated or deactivated
    // before this returns (subtree depth-first in child order).
    void setActive(bool active);

    // Transform. Rotations are world or local quaternions; positions in metres.
    // The local transform lives in the world's table, at this object's slot.
    Vec3 localPosition() const { return local().position; }
    void setLocalPosition(Vec3 p) { local().position = p; }
    Quat localRotation() const { return local().rotation(); }
    void setLocalRotation(Quat q) { local().rotation() = q; }
    Vec3 localScale() const { return local().scale(); }
    void setLocalScale(Vec3 s) { local().scale() = s; }
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Ref<SceneObject> parent() const { return parent_; }
    // Re-parents (none = root), keeping the world pose when worldPositionStays.
    void setParent(Ref<SceneObject> parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    // Scene error when the index is out of range.
    Ref<SceneObject> child(size_t index) const;
    // The direct child with this name, or none.
    Ref<SceneObject> findChild(std::string_view name) const;
    // A descendant by "A/B/C" path relative to this object, or none.
    Ref<SceneObject> find(std::string_view relativePath) const;
    const std::vector<Ref<SceneObject>>& children() const { return children_; }
    Ref<SceneObject> root() const;

    // Components in the order they were added.
    size_t componentCount() const { return components_.size(); }
    Component& componentAt(size_t i) const { return *components_.at(i); }
    template <class T> T* getComponent() const;
    // The first T, for content that must provide one: when there is none it raises a
    // scene error "<path> has no <T's scene type name>" (caught and logged at the
    // callback boundary) instead of handing out a null pointer.
    template <class T> T& require() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then its subtree depth-first in child order. Inactive
    // objects are skipped unless includeInactive (the object itself always counts).
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // The object itself, then its parents up to the root.
    template <class T> T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;

    // Adds a component. On an active object it is created and activated before
    // this returns; on an inactive one at its first activation.
    template <class T> T& addComponent();
    Component& addComponent(const TypeInfo& type);

    // True while the scene loader is still building it: its fields are being set
    // from the file and no lifecycle has run yet.
    bool beingBuilt() const { return !built_; }
    bool survivesSceneLoads() const { return survives_; }
    bool destroyRequested() const { return destroyRequested_; }
    Handle<World> slotId() const { return id_; }
    Ref<SceneObject> ref() const { return Ref<SceneObject>::fromId(id_); }
    // Position in the run's creation order (for stable report ordering).
    uint64_t creationOrder() const { return order_; }
    World& world() const { return *world_; }

    // Objects come from the same size-class pools as components, so objects made
    // together sit back to back (see ComponentPool.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

private:
    friend class World;
    friend class RootList;
    SceneObject(World& world, ObjectTable& table, Handle<World> id, uint64_t order, std::string name);
    LocalTransform& local() const { return *local_; }
    // The parent, resolved in this object's own world.
    SceneObject* parentObject() const { return table_->find(parent_.id()); }
    void collectComponentsInChildren(const TypeInfo* type, bool includeInactive, std::vector<Component*>& out,
                                     bool firstOnly) const;
    template <class T> static void castAll(const std::vector<Component*>& in, std::vector<T*>& out);

    // What the transform accessors read first, together at the start.
    LocalTransform* local_; // this object's entry in the table (it never moves)
    ObjectTable* table_;
    Handle<World> id_;
    World* world_;
    uint64_t order_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    bool destroyRequested_ = false;
    bool built_ = false; // false while the scene loader is still building it
    int sceneHandle_ = 0;
    size_t rootPlace_ = 0; // index in its root list while it is a root
    Ref<SceneObject> parent_;
    std::vector<Ref<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace sc

#include "platform/core/SceneObject.inl"
