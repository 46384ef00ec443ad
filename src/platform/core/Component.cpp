#include "platform/core/Component.h"

#include "platform/core/ComponentPool.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sc {

// The base keeps to 48 bytes (vtable pointer included), so a component
// with up to 16 bytes of its own is one 64-byte pool block, one cache line.
static_assert(sizeof(Component) <= 48, "a component's own fields would leave its first cache line");

Component::~Component() = default;

void Component::throwNoObject() { throw SceneError("component has no live object"); }

SceneObject& Component::object() const {
    SceneObject* o = world_->ownerOf(*this);
    if (!o) throwNoObject();
    return *o;
}

Ref<SceneObject> Component::objectRef() const { return Ref<SceneObject>::fromId(world_->info(*this).owner); }

const TypeInfo& Component::type() const { return *world_->info(*this).type; }

Handle<World> Component::slotId() const {
    return {.index = index_, .generation = generation_, .world = world_->serial()};
}

uint64_t Component::creationOrder() const { return world_->info(*this).order; }

const std::string& Component::name() const { return object().name(); }

void Component::setEnabled(bool enabled) { world_->setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return activated_; }

void Component::startSequence(Sequence sequence) { world_->sequences().start(*this, std::move(sequence)); }

void Component::stopAllSequences() { world_->sequences().endFor(*this); }

void* Component::operator new(size_t size) { return ComponentPool::allocate(size); }

void Component::operator delete(void* p, size_t size) noexcept { ComponentPool::release(p, size); }

} // namespace sc
