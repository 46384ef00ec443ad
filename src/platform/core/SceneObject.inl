#pragma once
// Template members of SceneObject.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneError.h"

namespace sc {

template <class T> T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->destroyRequested_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T& SceneObject::require() const {
    if (T* c = getComponent<T>()) return *c;
    throw SceneError(path() + " has no " + typeInfoOf<T>().name);
}

template <class T> std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyRequested_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> void SceneObject::castAll(const std::vector<Component*>& in, std::vector<T*>& out) {
    for (Component* c : in)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}

template <class T> T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : children_) {
        SceneObject* o = table_->find(child.id());
        if (!o || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out = getComponents<T>();
    for (const auto& child : children_) {
        SceneObject* o = table_->find(child.id());
        if (!o || (!includeInactive && !o->activeInHierarchy())) continue;
        auto sub = o->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T> T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> T& SceneObject::addComponent() { return static_cast<T&>(addComponent(typeInfoOf<T>())); }

template <class T> T* Component::getComponent() const { return object().getComponent<T>(); }

} // namespace sc
