/*
 * Works out world poses on demand by walking up the parents, as only local transforms are stored.
 * Reads compose from the object up to its root, and writes convert the world value into the
 * parent's space first. Parents and children are held as handles and looked up in the table at
 * each use, so a dead one counts as absent. Changes to activity, hierarchy or lifecycle are passed
 * to the world.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentPool.h"
#include "platform/core/World.h"

namespace sc {

SceneObject::SceneObject(World& world, ObjectTable& table, Handle<World> id, uint64_t order, std::string name)
    : local_(&table.transform(id.index)), table_(&table), id_(id), world_(&world), order_(order),
      name_(std::move(name)) {}

// Defined here because freeing the owned components needs the complete Component type, which the
// header only forward-declares.
SceneObject::~SceneObject() = default;

void* SceneObject::operator new(size_t size) { return ComponentPool::allocate(size); }

void SceneObject::operator delete(void* p, size_t size) noexcept { ComponentPool::release(p, size); }

std::string SceneObject::path() const {
    std::string p = name_;
    for (SceneObject* o = parentObject(); o; o = o->parentObject()) p = o->name_ + "/" + p;
    return p;
}

void SceneObject::setActive(bool active) { world_->setObjectActive(*this, active); }

Vec3 SceneObject::position() const {
    SceneObject* p = parentObject();
    return p ? p->transformPoint(local().position) : local().position;
}

void SceneObject::setPosition(Vec3 pos) {
    SceneObject* p = parentObject();
    local().position = p ? p->inverseTransformPoint(pos) : pos;
}

Quat SceneObject::rotation() const {
    SceneObject* p = parentObject();
    return p ? p->rotation() * local().rotation() : local().rotation();
}

void SceneObject::setRotation(Quat q) {
    SceneObject* p = parentObject();
    // Normalized because products of quaternions gather rounding error, which would build up over
    // repeated writes.
    local().rotation() = p ? (p->rotation().inverse() * q).normalized() : q;
}

// Scales multiply axis by axis and ignore rotation, so the result is inexact under a rotated child
// of an unevenly scaled parent.
Vec3 SceneObject::lossyScale() const {
    SceneObject* p = parentObject();
    return p ? p->lossyScale().scaled(local().scale()) : local().scale();
}

// Scale, then rotate, then move, then the same in each parent. An unrotated root at x = 1 with
// scale 2 takes local x 3 to 7.
Vec3 SceneObject::transformPoint(Vec3 point) const {
    const LocalTransform& t = local();
    Vec3 w = t.rotation() * point.scaled(t.scale()) + t.position;
    SceneObject* p = parentObject();
    return p ? p->transformPoint(w) : w;
}

// Undoes transformPoint in reverse order, outermost parent first: in the same example, (7 - 1) / 2
// gives 3 again. An axis with zero scale has no inverse and yields 0.
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    SceneObject* p = parentObject();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const LocalTransform& t = local();
    Vec3 v = t.rotation().inverse() * (inParent - t.position);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    const Vec3 s = t.scale();
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void SceneObject::setParent(Ref<SceneObject> parent, bool worldPositionStays) {
    // Read before detaching, since the world pose depends on the old parent.
    Vec3 pos = position();
    Quat rot = rotation();
    world_->detachFromParent(*this);
    if (SceneObject* p = table_->find(parent.id())) {
        // Refuse cycles: a parent inside this subtree.
        for (SceneObject* a = p; a; a = a->parentObject())
            if (a == this)
                throw SceneError("cannot parent " + path() + " under its own descendant " + p->path());
        world_->attachChild(*p, *this);
    } else {
        world_->attachRoot(*this);
    }
    // Only position and rotation are restored. The local scale is kept, so the world size can
    // change under a scaled parent.
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
    }
    // Activity follows the new parent.
    world_->setObjectActive(*this, activeSelf_);
}

Ref<SceneObject> SceneObject::child(size_t index) const {
    if (index >= children_.size())
        throw SceneError("child index " + std::to_string(index) + " out of range: " + path() + " has " +
                         std::to_string(children_.size()) + " children");
    return children_[index];
}

Ref<SceneObject> SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (SceneObject* o = table_->find(c.id()); o && o->name_ == name) return c;
    return {};
}

// An empty path gives this object. Each step takes the first child of that name and does not go
// back: with two children "A", "A/B" fails if only the second has a "B".
Ref<SceneObject> SceneObject::find(std::string_view relativePath) const {
    const SceneObject* cur = this;
    while (!relativePath.empty()) {
        auto slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        Ref<SceneObject> next = cur->findChild(part);
        if (!next) return {};
        cur = table_->find(next.id());
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return cur->ref();
}

Ref<SceneObject> SceneObject::root() const {
    const SceneObject* o = this;
    while (SceneObject* p = o->parentObject()) o = p;
    return o->ref();
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
    // Matches the exact type by address, so a derived type is not found, and skips components
    // already marked for destruction.
    for (const auto& c : components_)
        if (!c->destroyRequested_ && &c->type() == &type) return c.get();
    return nullptr;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw SceneError("component type " + type.name + " cannot be created (abstract)");
    Component& c = world_->newComponent(*this, type);
    // On an object that is inactive or still being built, the component is only stored; its
    // lifecycle waits for activation.
    if (built_ && activeInHierarchy_) world_->createAndActivate(c);
    return c;
}

} // namespace sc
