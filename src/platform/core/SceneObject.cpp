#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace sc {

SceneObject::SceneObject(World& world, SlotId id, uint64_t order, std::string name)
    : world_(&world), id_(id), order_(order), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    std::string p = name_;
    for (SceneObject* o = parent_.get(); o; o = o->parent_.get()) p = o->name_ + "/" + p;
    return p;
}

void SceneObject::setActive(bool active) { world_->setObjectActive(*this, active); }

Vec3 SceneObject::position() const {
    SceneObject* p = parent_.get();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(Vec3 pos) {
    SceneObject* p = parent_.get();
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
}

Quat SceneObject::rotation() const {
    SceneObject* p = parent_.get();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(Quat q) {
    SceneObject* p = parent_.get();
    localRotation_ = p ? (p->rotation().inverse() * q).normalized() : q;
}

Vec3 SceneObject::lossyScale() const {
    SceneObject* p = parent_.get();
    return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    Vec3 w = localRotation_ * local.scaled(localScale_) + localPosition_;
    SceneObject* p = parent_.get();
    return p ? p->transformPoint(w) : w;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    SceneObject* p = parent_.get();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

void SceneObject::setParent(Ref<SceneObject> parent, bool worldPositionStays) {
    Vec3 pos = position();
    Quat rot = rotation();
    world_->detachFromParent(*this);
    if (SceneObject* p = parent.get()) {
        // Refuse cycles: a parent inside this subtree.
        for (SceneObject* a = p; a; a = a->parent_.get())
            if (a == this)
                throw SceneError("cannot parent " + path() + " under its own descendant " + p->path());
        world_->attachChild(*p, *this);
    } else {
        world_->attachRoot(*this);
    }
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
        if (SceneObject* o = c.get(); o && o->name_ == name) return c;
    return {};
}

Ref<SceneObject> SceneObject::find(std::string_view relativePath) const {
    const SceneObject* cur = this;
    while (!relativePath.empty()) {
        auto slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        Ref<SceneObject> next = cur->findChild(part);
        if (!next) return {};
        cur = next.get();
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return cur->ref();
}

Ref<SceneObject> SceneObject::root() const {
    const SceneObject* o = this;
    while (SceneObject* p = o->parent_.get()) o = p;
    return o->ref();
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyRequested_ && &c->type() == &type) return c.get();
    return nullptr;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw SceneError("component type " + type.name + " cannot be created (abstract)");
    Component& c = world_->newComponent(*this, type);
    if (built_ && activeInHierarchy_) world_->createAndActivate(c);
    return c;
}

} // namespace sc
